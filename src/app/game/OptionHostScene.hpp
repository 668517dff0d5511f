// The scene the option screens are pushed in: made with its table of screens and the name of the first one
// to show, it shows a plain backdrop at once (so the slide carries a solid panel) and adds its drawers, a
// navigator of the table's screens in the app's theme, DRAWERS_DELAY seconds later. The back key first
// closes a popup of the screen shown (an alert, a help callout, a picker's list), and otherwise pops the
// scene as every pushed scene does; the other keys go to the screen shown (its keyboard focus).
#pragma once

#include <memory>
#include <string>

#include "framework/SceneBase.hpp"
#include "platform/controls/NavigatorScreen.hpp"

namespace talvane {

class NavigatorDrawers;
class OptionScreen;
class Quad;
class Timeline;

class OptionHostScene : public SceneBase {
  public:
    static constexpr double DRAWERS_DELAY = 0.15;

    // A first screen the table does not name shows its first row.
    explicit OptionHostScene(ScreenTable screens, const std::string& firstScreen = {});
    ~OptionHostScene() override;

    const ScreenTable& screens() const { return mScreens; }
    const std::string& firstScreen() const { return mFirstScreen; }
    // Null until the delay has passed.
    const std::shared_ptr<NavigatorDrawers>& drawers() const { return mDrawers; }
    // The option screen the drawers show now, or null.
    std::shared_ptr<OptionScreen> activeScreen() const;

    void onKeyDown(KeyboardEvent& event) override;
    void recalcLayout() override;
    void dispose() override;

  protected:
    bool onSceneBuilt() override;

  private:
    void addDrawers();

    ScreenTable mScreens;
    std::string mFirstScreen;
    std::shared_ptr<Quad> mBackdrop;
    std::shared_ptr<NavigatorDrawers> mDrawers;
    std::shared_ptr<Timeline> mDelay;
};

}  // namespace talvane
