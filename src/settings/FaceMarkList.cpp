#include "settings/FaceMarkList.h"

#include <algorithm>

#include "log/Trace.h"
#include "settings/TolerantRead.h"

namespace corvel {

namespace {
constexpr std::string_view kSection = "FaceMark";
}

void TFaceMarkList::Load(const TRegSettings& settings) {
  TTraceScope trace('F', "TFaceMarkList", "Load");
  items.clear();
  const int count = ReadRowCount(settings, kSection, "Count");
  for (int i = 0; i < count; ++i)
    items.push_back(ReadTextOr(settings, kSection, "Text" + std::to_string(i), ""));
  topIndex = ReadIntegerOr(settings, kSection, "TopIndex", 0);
  itemIndex = ReadIntegerOr(settings, kSection, "ItemIndex", -1);
  ClampPositions();
}

void TFaceMarkList::Save(TRegSettings& settings) const {
  TTraceScope trace('F', "TFaceMarkList", "Save");
  // Deleted before the batch: a batch of the hive keeps only what it writes.
  settings.DeleteRegSection(kSection);
  settings.Hive().BeginUpdate();
  settings.WriteRegInteger(kSection, "Count", static_cast<int>(items.size()));
  for (size_t i = 0; i < items.size(); ++i)
    settings.WriteRegString(kSection, "Text" + std::to_string(i), items[i]);
  settings.WriteRegInteger(kSection, "TopIndex", topIndex);
  settings.WriteRegInteger(kSection, "ItemIndex", itemIndex);
  settings.Hive().EndUpdate();
}

void TFaceMarkList::ClampPositions() {
  const int count = static_cast<int>(items.size());
  itemIndex = std::clamp(itemIndex, -1, count - 1);
  topIndex = std::clamp(topIndex, 0, std::max(0, count - 1));
}

}  // namespace corvel
