// Named scenes with create / show / hide / destroy, and the transitions between them.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Display.h"

namespace engine {

class TouchDispatcher;

enum class Phase { Will, Did };
const char* toString(Phase phase);  ///< "will", "did"

/// A scene. Constructing it is loading its module (its load-time code: file reads, star
/// sums, physics set-up). create() builds its display into view(), hidden. show/hide run
/// in the phases Will (before the transition) and Did (after it). destroy() runs before
/// removal of a built scene (one whose create ran); the object is then deleted, so the
/// next use constructs it anew. The name and the view are there already in the
/// constructor.
class Scene {
 public:
  Scene();
  virtual ~Scene() = default;
  virtual void create() {}
  virtual void show(Phase) {}
  virtual void hide(Phase) {}
  virtual void destroy() {}

  const std::string& sceneName() const { return name_; }
  /// The scene's display group (exists from load; filled by create).
  Group& view() { return *view_; }
  const std::shared_ptr<Group>& viewPtr() const { return view_; }
  /// Expires when the scene is removed: owner for the scene's timers and listeners.
  std::weak_ptr<void> lifetime() const { return life_; }

 private:
  friend class SceneManager;
  std::string name_;
  std::shared_ptr<Group> view_ = Group::make();
  std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

enum class SceneState { NotLoaded, Loaded, Built, Shown, Hidden };
const char* toString(SceneState s);

enum class Effect { None, Fade, CrossFade };

struct Transition {
  Effect effect = Effect::None;
  double time = 0;  ///< ms; a fade spends half going out and half coming in
};

/// The scene manager. Scene changes asked for by gotoScene are applied at the scene stage
/// of the frame (after the input stage, before the timer pass): one asked for by a touch
/// is applied in the same frame, one asked for by a timer, a tween, a frame listener or a
/// collision in the next. Either way a handler can ask for a change without pulling the
/// floor from under itself. Loading, building and removing are immediate.
///
/// Go to: the target is loaded and built if needed; current hide(Will), target show(Will),
/// then the transition; at its end old hide(Did), target show(Did). Fade: the old scene
/// goes from alpha 1 to 0 in half the time, then the new one from 0 to 1. Cross-fade: both
/// at once. None: everything in the same frame. Touches are blocked while it runs (a touch
/// held when a change starts is cancelled). A change asked for while a transition runs
/// waits for its end. Going to the scene already shown does nothing.
///
/// The current scene becomes the target as the transition starts, before its show(Will):
/// removeHidden() called from there takes the outgoing scene too, at once (its view is
/// destroyed, so its bodies leave the physics world and it takes no touches; its picture
/// goes with it rather than finishing the fade). The incoming view is drawn above the
/// others. Removing the current scene leaves no scene current.
class SceneManager {
 public:
  using Factory = std::function<std::unique_ptr<Scene>()>;
  /// Resolves names that no registered factory has (the level scenes); returns null when
  /// it cannot make the scene.
  using Resolver = std::function<std::unique_ptr<Scene>(const std::string& name)>;

  SceneManager();
  ~SceneManager();
  void registerScene(const std::string& name, Factory factory);
  /// `knows` (optional) tells canMake which names the resolver can make, without making them.
  void setResolver(Resolver resolver, std::function<bool(const std::string&)> knows = {});
  /// A registered name, a loaded scene, or a name the resolver says it knows.
  bool canMake(const std::string& name) const;
  /// The names registered with a factory, in alphabetical order (not the resolver's).
  std::vector<std::string> registeredNames() const;

  /// Load the module alone. Returns false (and logs an error) when no factory knows it.
  bool loadScene(const std::string& name);
  /// Load (if needed) and run create; kept hidden.
  bool buildScene(const std::string& name);
  void gotoScene(const std::string& name, Transition transition = {});
  /// Remove one scene (destroy, discard display and module). Not loaded: nothing.
  void removeScene(const std::string& name);
  /// Remove every scene other than the current one (also one fading out).
  void removeHidden();

  /// How many scene changes have been asked for so far (the runtime drops the rest of a
  /// frame's touches once one of them asked for a change).
  long changesAsked() const { return changesAsked_; }

  SceneState state(const std::string& name) const;
  Scene* find(const std::string& name) const;
  std::string currentName() const;
  bool transitionRunning() const;

  /// The group all scene views live in (the runtime's stage), and the dispatcher whose
  /// touches are blocked while a transition runs. Without a stage, views live in a group
  /// of the manager's own.
  void attach(Group& stage, TouchDispatcher* touch = nullptr);
  /// Discard every scene without running its handlers (the runtime's tear-down).
  void clear();
  /// Internal: apply a pending change and advance transitions (the runtime calls this).
  void update(double nowMs);

  /// Observer of every phase call, for traces: (scene, "show"/"hide"/"create"/..., phase).
  std::function<void(const std::string&, const char*, const char*)> observer;

 private:
  struct Entry;
  struct Pending {
    std::string name;
    Transition transition;
  };
  Entry* entry(const std::string& name);
  void notify(const std::string& name, const char* call, const char* phase);
  void startTransition(const Pending& p, double nowMs);
  void advanceTransition(double nowMs);
  void finishTransition();
  void setBlocked(bool blocked);

  std::map<std::string, Factory> factories_;
  Resolver resolver_;
  std::function<bool(const std::string&)> knows_;
  std::map<std::string, std::unique_ptr<Entry>> scenes_;
  std::vector<Pending> pending_;
  long changesAsked_ = 0;
  std::shared_ptr<Group> ownStage_;
  Group* stage_ = nullptr;
  TouchDispatcher* touch_ = nullptr;
  std::string current_;
  struct Running;
  std::unique_ptr<Running> running_;
};

}  // namespace engine
