// The juggler advances every top-level animation by each frame's time. Free animations that are played land
// here; nested ones are advanced by their parents.
#pragma once

#include <cstddef>
#include <memory>

namespace talvane {

class Animation;
class Timeline;

class Juggler {
  public:
    Juggler();
    Juggler(const Juggler&) = delete;
    Juggler& operator=(const Juggler&) = delete;
    ~Juggler();

    // The juggler that free animations are played on and the frame loop advances.
    static Juggler& shared();

    // Moves every top-level animation on by dt seconds (scaled by each one's time scale). Everything that
    // falls due runs in time order across all of them. dt not positive or not finite: nothing happens.
    void advance(double dt);
    // Seconds advanced so far.
    double time() const;

    // Plays the animation from where it stands and keeps it alive until it completes, is paused or is killed.
    void add(std::shared_ptr<Animation> animation);
    // Pauses and drops every top-level animation (tests start from here).
    void clear();
    // Top-level animations now attached (still alive).
    std::size_t size() const;

  private:
    friend class Animation;
    std::shared_ptr<Timeline> mRoot;
};

}  // namespace talvane
