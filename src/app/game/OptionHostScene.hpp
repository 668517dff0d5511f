// The scene the option screens are pushed in: made with the name of its first screen, it shows a plain
// backdrop at once (so the slide carries a solid panel) and adds its drawers container, which builds the
// screens, DRAWERS_DELAY seconds later. The back key first closes a popup of the screen shown (an alert, a
// help callout, a picker's list), and otherwise pops the scene as every pushed scene does.
#pragma once

#include <memory>
#include <string>

#include "framework/SceneBase.hpp"

namespace talvane {

class Drawers;
class OptionScreen;
class Quad;
class Timeline;

class OptionHostScene : public SceneBase {
  public:
    static constexpr double DRAWERS_DELAY = 0.15;

    explicit OptionHostScene(std::string firstScreen);
    ~OptionHostScene() override;

    const std::string& firstScreen() const { return mFirstScreen; }
    // Null until the delay has passed.
    const std::shared_ptr<Drawers>& drawers() const { return mDrawers; }
    // The option screen the drawers show now, or null.
    std::shared_ptr<OptionScreen> activeScreen() const;

    void onKeyDown(KeyboardEvent& event) override;
    void recalcLayout() override;
    void dispose() override;

  protected:
    bool onSceneBuilt() override;
    // The drawers container of this scene, showing `firstScreen` first.
    virtual std::shared_ptr<Drawers> makeDrawers(const std::string& firstScreen) = 0;

  private:
    void addDrawers();

    std::string mFirstScreen;
    std::shared_ptr<Quad> mBackdrop;
    std::shared_ptr<Drawers> mDrawers;
    std::shared_ptr<Timeline> mDelay;
};

}  // namespace talvane
