// Shows one of several named screens at a time, each made by its factory when first shown and then kept
// as built for the navigator's life. A screen's events can be mapped to other screens' names; the rows of a
// ScreenTable (NavigatorScreen) register screens as data. The first screen shows at once; later changes
// slide over TRANSITION_SECONDS in stack style: a new screen comes in from the right while the old one
// leaves to the left; going back to the screen shown before the current one slides the other way, and so
// does an event registered as a back event (a back button's), whichever screen was shown first. Touches are
// ignored while a slide runs. Slides run on the shared juggler.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/controls/Control.hpp"
#include "platform/controls/NavigatorScreen.hpp"

namespace talvane {

class Tween;

class ScreenNavigator : public Control {
  public:
    static constexpr double TRANSITION_SECONDS = 0.4;
    // Which way a change slides: Auto goes back when the screen asked for is the one shown before the
    // current one, forward otherwise.
    enum class Slide { Auto, Forward, Back };

    explicit ScreenNavigator(const Theme& theme);
    ~ScreenNavigator() override;

    // Registers (or replaces, if not yet built) the screen of a table's row, made with the navigator's theme.
    // Each link maps an event type the screen dispatches to the name of the screen it shows; a back link
    // always slides back (the screen shown comes in from the left), as a back-arrow button's should, even
    // when the navigator began on this one.
    void addScreen(const NavigatorScreen& screen);
    bool hasScreen(const std::string& name) const { return mScreens.count(name) != 0; }
    // Shows the named screen (see above). False for an unknown name, a factory that gave nothing, or the
    // screen already shown; a change asked for during a slide waits for it to end.
    bool showScreen(const std::string& name, Slide slide = Slide::Auto);

    // The names of the registered screens, in name order.
    std::vector<std::string> screenNames() const;
    const std::string& activeScreenName() const { return mActive; }
    std::shared_ptr<Control> activeScreen() const;
    // The built screen of that name, or null (not registered or not yet shown).
    std::shared_ptr<Control> screen(const std::string& name) const;
    bool isTransitioning() const { return mTransition != nullptr; }

    float preferredWidth() const override { return 320.0f; }
    float preferredHeight() const override { return 480.0f; }

  protected:
    void layout() override;

  private:
    using Factory = std::function<std::shared_ptr<Control>()>;
    struct Entry {
        Factory factory;
        std::map<std::string, std::string> events;  // event type -> screen name
        std::set<std::string> backEvents;
        std::shared_ptr<Control> screen;
        std::vector<std::pair<std::string, unsigned>> listeners;
    };

    std::shared_ptr<Control> build(const std::string& name);
    void finishTransition();

    std::map<std::string, Entry> mScreens;
    std::string mActive;
    std::vector<std::string> mHistory;  // names shown, oldest first; the last is the active one
    std::shared_ptr<Tween> mTransition;
    std::shared_ptr<Tween> mFinished;  // the last slide, kept past its own completion call
    std::shared_ptr<Control> mLeaving;
    std::string mPending;
    Slide mPendingSlide = Slide::Auto;
};

}  // namespace talvane
