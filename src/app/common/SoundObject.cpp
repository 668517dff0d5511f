// SoundObject: start, stop, pause and resume of one sound effect.
#include "common/SoundObject.hpp"

namespace talvane {

// Runs one sound on an output by way of an optional voice. start() obtains the voice, pause()
// gives it up after noting the position, and resume() starts a new one there, so the voice id can
// change during the object's life.
SoundObject::SoundObject(std::shared_ptr<AudioOutput> output, AudioOutput::SoundId sound, double volume,
                         std::string tag, std::function<void()> onComplete)
    : mOutput(std::move(output)),
      mSound(sound),
      mVolume(volume),
      mTag(std::move(tag)),
      mOnComplete(std::move(onComplete)) {}

bool SoundObject::start(double positionSeconds) {
    if (!mOutput) return false;
    mVoice = mOutput->start(mSound, mVolume, positionSeconds);
    mOver = !mVoice;
    return mVoice.has_value();
}

void SoundObject::stop() {
    if (mVoice && mOutput) mOutput->stop(*mVoice);
    mOver = true;
}

void SoundObject::pause() {
    if (!mVoice || !mOutput) return;
    // The position must be read while the voice still exists, before the stop.
    mPausedPosition = mOutput->position(*mVoice);
    mOutput->stop(*mVoice);
    mVoice.reset();
}

bool SoundObject::resume() {
    return start(mPausedPosition);
}

bool SoundObject::isOver() const {
    return mOver || !mVoice || !mOutput || !mOutput->isPlaying(*mVoice);
}

void SoundObject::complete() {
    mOver = true;
    if (mOnComplete) {
        // The copy keeps the callback alive even if running it destroys this object.
        auto fn = mOnComplete;
        fn();
    }
}

}  // namespace talvane
