/*
 * Lists the sounds and turns a name into samples by calling its generator. The list and the chain
 * of comparisons are separate, so a new sound needs an entry in both: one that is only listed
 * would show up in the tool's usage text yet synthesise to nothing.
 */
#include "Sounds.h"

namespace soundgen {

const std::vector<SoundInfo>& allSounds() {
  // Built on the first call and kept, so the returned reference stays valid between calls.
  static const std::vector<SoundInfo> list = {
      {"button", "sound/button.wav", false},       {"stars", "sound/stars.mp3", false},
      {"blackhole", "sound/blackhole.wav", false}, {"pop", "sound/pop.wav", false},
      {"trampolim", "sound/trampolim.wav", false}, {"canhao", "sound/canhao.wav", false},
      {"teleporte", "sound/teleporte.mp3", false}, {"menus", "sound/menus.mp3", true},
      {"mundo1", "sound/mundo1.mp3", true},        {"mundo2", "sound/mundo2.mp3", true},
      {"mundo3", "sound/mundo3.mp3", true},        {"mundo4", "sound/mundo4.mp3", true},
  };
  return list;
}

Wave synthesise(const std::string& name) {
  if (name == "button") return buttonClick();
  if (name == "stars") return starChime();
  if (name == "blackhole") return blackHoleSwallow();
  if (name == "pop") return winPop();
  if (name == "trampolim") return trampolineBoing();
  if (name == "canhao") return cannonShot();
  if (name == "teleporte") return teleportWarble();
  if (name == "menus") return menuTrack();
  if (name == "mundo1") return world1Track();
  if (name == "mundo2") return world2Track();
  if (name == "mundo3") return world3Track();
  if (name == "mundo4") return world4Track();
  // main takes a size of zero as the sign of an unknown name.
  return Wave();
}

}  // namespace soundgen
