// Mouse, finger and key mapping.
#include "platform/sdl/InputMapper.hpp"

#include "platform/display/KeyboardEvent.hpp"

namespace talvane {

// Translates SDL events into calls on the stage. setMapping() stores the window geometry,
// toStage() applies it to mouse, wheel and finger positions, and handle() picks the stage call by
// event type. The mouse button state and the finger table persist between events, so a press, its
// moves and its release reach the stage under one touch number.
void InputMapper::setMapping(float pixelsPerPointX, float pixelsPerPointY, const SDL_Rect& viewport,
                             float pixelScale) {
    // Factors that are zero or negative become 1, which also keeps toStage() from dividing by
    // zero.
    mPpx = pixelsPerPointX > 0 ? pixelsPerPointX : 1.0f;
    mPpy = pixelsPerPointY > 0 ? pixelsPerPointY : 1.0f;
    mViewport = viewport;
    mScale = pixelScale > 0 ? pixelScale : 1.0f;
}

// With 2 pixels per point, a viewport starting at 20 and a scale of 4, window x 100 becomes (200 -
// 20) / 4 = 45. Points outside the viewport are not clamped and may be negative.
Point InputMapper::toStage(float windowX, float windowY) const {
    return {(windowX * mPpx - mViewport.x) / mScale, (windowY * mPpy - mViewport.y) / mScale};
}

int InputMapper::keyCodeFor(SDL_Keycode key) {
    if (key == SDLK_ESCAPE || key == SDLK_AC_BACK) return KeyboardEvent::BACK;
    return static_cast<int>(key);
}

bool InputMapper::handle(const SDL_Event& e, Stage& stage, int windowW, int windowH,
                         const std::function<void()>& onUnhandledBack) {
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // SDL can also report a finger as a mouse. Those copies are skipped, or one tap would
            // reach the stage twice.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return false;
            const Point p = toStage(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
            const bool down = e.type == SDL_MOUSEBUTTONDOWN;
            if (down == mMouseDown) return true;  // a repeat of the state we know
            mMouseDown = down;
            stage.handleTouch(0, down ? TouchPhase::Began : TouchPhase::Ended, p.x, p.y);
            // Asked after the dispatch, because a listener may have changed what lies under the
            // pointer.
            mHand = stage.wantsHandCursor(p.x, p.y);
            return true;
        }
        case SDL_MOUSEMOTION: {
            if (e.motion.which == SDL_TOUCH_MOUSEID) return false;
            const Point p = toStage(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
            if (mMouseDown) {
                stage.handleTouch(0, TouchPhase::Moved, p.x, p.y);
            } else {
                stage.handleHover(p.x, p.y);
            }
            mHand = stage.wantsHandCursor(p.x, p.y);
            return true;
        }
        case SDL_MOUSEWHEEL: {
            if (e.wheel.which == SDL_TOUCH_MOUSEID) return false;
            const Point p = toStage(static_cast<float>(e.wheel.mouseX), static_cast<float>(e.wheel.mouseY));
            // Flipped events carry the opposite sign, so -1 becomes 1 again.
            const float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            stage.handleWheel(p.x, p.y, e.wheel.preciseX * flip, e.wheel.preciseY * flip);
            return true;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            const Point p = toStage(e.tfinger.x * windowW, e.tfinger.y * windowH);
            int id;
            if (e.type == SDL_FINGERDOWN) {
                id = mNextFinger++;
                mFingers[e.tfinger.fingerId] = id;
            } else {
                auto it = mFingers.find(e.tfinger.fingerId);
                // A move or release of a finger whose press was not recorded is consumed without
                // reaching the stage.
                if (it == mFingers.end()) return true;
                id = it->second;
                // The number was copied first, as erasing invalidates the iterator.
                if (e.type == SDL_FINGERUP) mFingers.erase(it);
            }
            // Numbering restarts only when no finger is left. With fingers 1 and 2 down, lifting 1
            // makes the next one 3; lifting both makes it 1.
            if (mFingers.empty()) mNextFinger = 1;
            const TouchPhase phase = e.type == SDL_FINGERDOWN ? TouchPhase::Began
                                     : e.type == SDL_FINGERUP ? TouchPhase::Ended
                                                              : TouchPhase::Moved;
            stage.handleTouch(id, phase, p.x, p.y);
            return true;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const int code = keyCodeFor(e.key.keysym.sym);
            const bool down = e.type == SDL_KEYDOWN;
            const bool prevented =
                stage.dispatchKey(down ? KeyboardEvent::KEY_DOWN : KeyboardEvent::KEY_UP, code);
            // Runs once per press: key repeats and the release are left out.
            if (down && !e.key.repeat && code == KeyboardEvent::BACK && !prevented && onUnhandledBack)
                onUnhandledBack();
            return true;
        }
        default:
            return false;
    }
}

}  // namespace talvane
