#pragma once
// The two volumes by the name a tool's command line gives them. Only the lookup: a volume is
// built when its `volume` is first called, as the programs themselves build it.
#include <optional>
#include <string_view>
#include <vector>

#include "framework/chrome.h"
#include "lorvane/page_table.h"
#include "lorvane/volume.h"
#include "vandrel/page_table.h"
#include "vandrel/volume.h"

namespace tools {

struct NamedVolume {
  const tv::Volume& (*volume)();
  const std::vector<tv::chrome::PageLinks>& (*pageTable)();
  std::optional<int> (*contentsEntryTarget)(int);  // the page a contents entry opens
};

// "lorvane" or "vandrel"; nothing for any other name.
inline std::optional<NamedVolume> volumeNamed(std::string_view name) {
  if (name == "lorvane") return NamedVolume{lorvane::volume, lorvane::pageTable, lorvane::contentsEntryTarget};
  if (name == "vandrel") return NamedVolume{vandrel::volume, vandrel::pageTable, vandrel::contentsEntryTarget};
  return std::nullopt;
}

}  // namespace tools
