// The scene manager: loading, building, going to and removing named scenes.
#include "engine/Scenes.h"

#include <algorithm>

#include "engine/System.h"
#include "engine/Touch.h"

namespace engine {

// Keeps a table of named scenes and moves between them in queued steps. gotoScene only queues a
// request; update advances a running transition first, then takes requests while none is running.
// startTransition builds the target, sends the Will phase and records the change in running_;
// advanceTransition sets the alphas from the elapsed time, and finishTransition sends the Did
// phase. Handlers called along the way may remove scenes, which is why entries are looked up by
// name again, or running_ is tested, after such calls.
const char* toString(Phase phase) { return phase == Phase::Will ? "will" : "did"; }

const char* toString(SceneState s) {
  switch (s) {
    case SceneState::NotLoaded: return "not loaded";
    case SceneState::Loaded: return "loaded";
    case SceneState::Built: return "built";
    case SceneState::Shown: return "shown";
    case SceneState::Hidden: return "hidden";
  }
  return "?";
}

namespace {
// The name of the scene whose module is being constructed, so that its constructor
// already knows it.
std::string& nameInLoading() {
  static std::string name;
  return name;
}
}  // namespace

Scene::Scene() : name_(nameInLoading()) { view_->name = name_; }

// An entry is made only after a successful load, so its state starts at Loaded. NotLoaded is never
// stored; state() returns it for a name missing from the table.
struct SceneManager::Entry {
  std::unique_ptr<Scene> scene;
  SceneState state = SceneState::Loaded;
};

struct SceneManager::Running {
  std::string from, to;
  Effect effect = Effect::None;
  double start = 0, time = 0;
};

SceneManager::SceneManager() : ownStage_(Group::make()), stage_(ownStage_.get()) {}

SceneManager::~SceneManager() { clear(); }

void SceneManager::registerScene(const std::string& name, Factory factory) {
  factories_[name] = std::move(factory);
}

void SceneManager::setResolver(Resolver resolver, std::function<bool(const std::string&)> knows) {
  resolver_ = std::move(resolver);
  knows_ = std::move(knows);
}

std::vector<std::string> SceneManager::registeredNames() const {
  std::vector<std::string> names;
  for (const auto& [name, factory] : factories_) names.push_back(name);
  return names;
}

bool SceneManager::canMake(const std::string& name) const {
  if (factories_.count(name) || scenes_.count(name)) return true;
  return resolver_ && knows_ && knows_(name);
}

void SceneManager::attach(Group& stage, TouchDispatcher* touch) {
  stage_ = &stage;
  touch_ = touch;
  for (auto& [name, e] : scenes_) stage_->insert(e->scene->view_);
}

SceneManager::Entry* SceneManager::entry(const std::string& name) {
  auto it = scenes_.find(name);
  return it == scenes_.end() ? nullptr : it->second.get();
}

Scene* SceneManager::find(const std::string& name) const {
  auto it = scenes_.find(name);
  return it == scenes_.end() ? nullptr : it->second->scene.get();
}

SceneState SceneManager::state(const std::string& name) const {
  auto it = scenes_.find(name);
  return it == scenes_.end() ? SceneState::NotLoaded : it->second->state;
}

std::string SceneManager::currentName() const { return current_; }
bool SceneManager::transitionRunning() const { return running_ != nullptr; }

void SceneManager::notify(const std::string& name, const char* call, const char* phase) {
  if (observer) observer(name, call, phase);
}

void SceneManager::setBlocked(bool blocked) {
  if (touch_) touch_->setBlocked(blocked);
}

bool SceneManager::loadScene(const std::string& name) {
  if (scenes_.count(name)) return true;
  std::unique_ptr<Scene> scene;
  {
    // Saved because a scene's constructor may load another scene. If A's constructor loads B, the
    // name goes A, B, then back to A for the rest of A's constructor.
    std::string outer = nameInLoading();
    nameInLoading() = name;
    // A usable registered factory wins over the resolver. If it returns null the load fails; the
    // resolver is not tried as a second chance.
    if (auto f = factories_.find(name); f != factories_.end() && f->second)
      scene = f->second();
    else if (resolver_)
      scene = resolver_(name);
    nameInLoading() = outer;
  }
  if (!scene) {
    logError("no scene can be made with the name \"" + name + "\"");
    return false;
  }
  if (scenes_.count(name)) return true;  // its own constructor loaded it already
  scene->name_ = name;
  scene->view_->name = name;
  scene->view_->isVisible = false;
  stage_->insert(scene->view_);
  auto e = std::make_unique<Entry>();
  e->scene = std::move(scene);
  scenes_[name] = std::move(e);
  notify(name, "load", "");
  return true;
}

bool SceneManager::buildScene(const std::string& name) {
  if (!loadScene(name)) return false;
  Entry* e = entry(name);
  if (e->state != SceneState::Loaded) return true;
  // Set before create() runs, so a create() that asks for its own scene to be built returns at the
  // test above instead of recursing.
  e->state = SceneState::Built;
  notify(name, "create", "");
  e->scene->create();
  return true;
}

void SceneManager::gotoScene(const std::string& name, Transition transition) {
  // With a resolver set, even a name that canMake denies is queued; a failure then shows up in
  // loadScene when the request is applied. Only queued requests count in changesAsked_.
  if (!canMake(name) && !resolver_) {
    logError("cannot go to the scene \"" + name + "\": nothing makes it");
    return;
  }
  pending_.push_back({name, transition});
  ++changesAsked_;
}

void SceneManager::removeScene(const std::string& name) {
  auto it = scenes_.find(name);
  if (it == scenes_.end()) return;
  // Out of the table first, so handlers running below see it gone.
  std::unique_ptr<Entry> e = std::move(it->second);
  scenes_.erase(it);
  if (name == current_) current_.clear();
  if (running_) {
    // If the scene is loaded again before the transition ends, the cleared name keeps the new
    // instance from being faded and sent hide(Did) as the outgoing one.
    if (running_->from == name) running_->from.clear();
    if (running_->to == name) {
      running_.reset();
      setBlocked(false);
    }
  }
  if (e->state != SceneState::Loaded) {
    notify(name, "destroy", "");
    e->scene->destroy();
  }
  // Destroying the view takes its bodies out of the world and its objects out of touch.
  e->scene->view_->removeSelf();
  e->scene->life_.reset();
  e.reset();
}

void SceneManager::removeHidden() {
  // Names are copied because removeScene erases from scenes_ during the loop. A destroy() handler
  // may remove further scenes; removeScene ignores names already gone.
  std::vector<std::string> names;
  for (auto& [name, e] : scenes_)
    if (name != current_) names.push_back(name);
  for (auto& n : names) removeScene(n);
}

void SceneManager::clear() {
  pending_.clear();
  running_.reset();
  current_.clear();
  // Moved out first, so a scene's destructor that queries the manager finds an empty table.
  auto all = std::move(scenes_);
  scenes_.clear();
  for (auto& [name, e] : all) {
    e->scene->view_->removeSelf();
    e->scene->life_.reset();
  }
  all.clear();
}

void SceneManager::update(double nowMs) {
  if (running_) advanceTransition(nowMs);
  // Changes asked for before this frame boundary; those asked for by the handlers that
  // run now wait for the next one.
  size_t asked = pending_.size();
  // The count bounds this pass. With two requests queued, an instant first one finishes inside
  // startTransition and the second starts in the same frame; a timed first one leaves running_ set
  // and the second waits. The empty test covers a handler that calls clear().
  while (asked > 0 && !running_ && !pending_.empty()) {
    Pending p = pending_.front();
    pending_.erase(pending_.begin());
    --asked;
    startTransition(p, nowMs);
  }
}

void SceneManager::startTransition(const Pending& p, double nowMs) {
  if (p.name == current_) return;  // already shown
  if (!buildScene(p.name)) return;  // logged
  // Read after buildScene, because a constructor or create() there can remove the current scene
  // and so clear current_. An empty name finds no entry, so no hide is sent.
  std::string from = current_;
  bool instant = p.transition.effect == Effect::None || p.transition.time <= 0;

  setBlocked(true);  // cancels a touch held in the outgoing scene
  if (Entry* old = entry(from)) {
    old->state = SceneState::Hidden;
    notify(from, "hide", "will");
    old->scene->hide(Phase::Will);
  }
  Entry* target = entry(p.name);
  if (!target) {  // removed by the outgoing scene's handler
    setBlocked(false);
    return;
  }
  current_ = p.name;
  target->state = SceneState::Shown;
  Group& view = *target->scene->view_;
  stage_->insert(target->scene->view_);  // on top of the outgoing one
  view.isVisible = true;
  view.alpha = instant ? 1.f : 0.f;
  // Set up before show(Will), so that the handler sees a transition running and removeScene can
  // cancel it by resetting running_.
  running_ = std::make_unique<Running>();
  running_->from = from;
  running_->to = p.name;
  running_->effect = instant ? Effect::None : p.transition.effect;
  running_->start = nowMs;
  running_->time = instant ? 0 : p.transition.time;
  notify(p.name, "show", "will");
  target->scene->show(Phase::Will);
  if (!running_) return;  // the target removed itself
  // For an instant change the time is 0, so this call finishes it at once and sends the Did phase
  // in the same frame.
  advanceTransition(nowMs);
}

void SceneManager::advanceTransition(double nowMs) {
  Running& r = *running_;
  double k = r.time <= 0 ? 1.0 : std::clamp((nowMs - r.start) / r.time, 0.0, 1.0);
  // The tolerance lets a sum of frame times that falls a rounding error short of the full time end
  // on this frame, not one later.
  if (k >= 1.0 - 1e-9) {
    finishTransition();
    return;
  }
  float out = 1, in = 1;
  // Example with start 1000 and time 500: at 1125 k is 0.25, so a fade gives out 0.5 and in 0, a
  // cross-fade 0.75 and 0.25. At 1375 the fade gives 0 and 0.5.
  if (r.effect == Effect::Fade) {
    out = k < 0.5 ? static_cast<float>(1 - 2 * k) : 0.f;
    in = k < 0.5 ? 0.f : static_cast<float>(2 * k - 1);
  } else if (r.effect == Effect::CrossFade) {
    out = static_cast<float>(1 - k);
    in = static_cast<float>(k);
  }
  if (Entry* e = entry(r.from)) e->scene->view_->alpha = out;
  if (Entry* e = entry(r.to)) e->scene->view_->alpha = in;
}

void SceneManager::finishTransition() {
  // Copied and reset before any handler runs, so the Did handlers find no transition running and
  // touches unblocked.
  Running r = *running_;
  running_.reset();
  setBlocked(false);
  if (Entry* e = entry(r.from); e && r.from != current_) {
    Group& view = *e->scene->view_;
    view.isVisible = false;
    view.alpha = 1;
    notify(r.from, "hide", "did");
    e->scene->hide(Phase::Did);
  }
  // Looked up only now, since the hide(Did) handler above may have removed the target.
  if (Entry* e = entry(r.to)) {
    e->scene->view_->alpha = 1;
    notify(r.to, "show", "did");
    e->scene->show(Phase::Did);
  }
}

}  // namespace engine
