#include "app/FirstConfig.h"

#include "app/Config2Text.h"
#include "core/Analysis.h"
#include "core/Analysis2.h"
#include "log/Trace.h"

namespace corvel {
namespace {

constexpr char kCategory = 'C';
constexpr const char* kClass = "TFirstConfigForm";
constexpr const char* kDataSet0 = "DataSet0";
constexpr const char* kKeyMap0 = "KeyMap0";

std::string Numbered(const char* name, std::size_t i) {
  return name + std::to_string(i);
}

}  // namespace

TFirstConfigForm::TFirstConfigForm(TRegSettings& settings, std::vector<std::string> courseNames)
    : settings_(settings), courses_(std::move(courseNames)) {}

bool TFirstConfigForm::Needed(const TRegSettings& settings) {
  return settings.ReadRegString("Directory", "OnExecuting", "").empty() ||
         settings.ReadRegInteger("Forum", "ForumCount", 0) == 0;
}

std::string TFirstConfigForm::Caption() {
  return "\x8f\x89\x8a\xfa\x90\xdd\x92\xe8";
}  // 初期設定

const std::vector<std::string>& TFirstConfigForm::BandNames() {
  static const std::vector<std::string> names{"BandA", "BandB", "BandC"};
  return names;
}

void TFirstConfigForm::SetIDText(std::string text) {
  idText_ = std::move(text);
  OnChanged();
}

void TFirstConfigForm::SelectCourse(int index) {
  if (index >= 0 && index < static_cast<int>(courses_.size())) course_ = index;
  OnChanged();
}

bool TFirstConfigForm::Next1Enabled() const {
  return panel_ == fpID && IsUserID(TrimBlanks(ToHalfWidthUpper(idText_)));
}

void TFirstConfigForm::Next1() {
  TTraceScope scope(kCategory, kClass, "Next1");
  if (!Next1Enabled()) return;
  entries_.push_back({TrimBlanks(ToHalfWidthUpper(idText_)), course_});
  panel_ = fpMoreIDs;
  OnChanged();
}

void TFirstConfigForm::Cancel() {
  if (panel_ == fpID && cancelVisible_) {
    panel_ = fpMoreIDs;
    NoMoreIDs();
  }
}

void TFirstConfigForm::MoreIDs() {
  if (panel_ != fpMoreIDs) return;
  idText_.clear();
  course_ = 0;
  cancelVisible_ = true;
  panel_ = fpID;
  OnChanged();
}

void TFirstConfigForm::NoMoreIDs() {
  TTraceScope scope(kCategory, kClass, "NoMoreIDs");
  if (panel_ != fpMoreIDs) return;
  WriteIDs();
  band_ = 0;
  panel_ = fpPlace;
  OnChanged();
}

void TFirstConfigForm::WriteIDs() {
  THive& hive = settings_.Hive();
  hive.BeginUpdate();
  settings_.WriteRegInteger("ID", "IDCount", static_cast<int>(entries_.size()));
  settings_.WriteRegInteger("ID", "IDPos", 0);
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    settings_.WriteRegInteger("ID", Numbered("ChargeType", i), entries_[i].course);
    settings_.WriteRegString("ID", Numbered("ID", i), entries_[i].id);
  }
  hive.EndUpdate();
}

void TFirstConfigForm::ChooseCB() {
  cb_ = true;
  OnChanged();
}
void TFirstConfigForm::ChooseRT() {
  cb_ = false;
  OnChanged();
}

void TFirstConfigForm::SelectBand(int index) {
  if (index >= 0 && index < static_cast<int>(BandNames().size())) band_ = index;
  OnChanged();
}

void TFirstConfigForm::SetForumText(std::string text) {
  forumText_ = std::move(text);
  OnChanged();
}

bool TFirstConfigForm::Next3Enabled() const {
  return panel_ == fpPlace && (cb_ || !TrimBlanks(forumText_).empty());
}

void TFirstConfigForm::Next3() {
  if (!Next3Enabled()) return;
  panel_ = fpHandle;
  OnChanged();
}

void TFirstConfigForm::SetHandleText(std::string text) {
  handleText_ = std::move(text);
  OnChanged();
}

bool TFirstConfigForm::Next4Enabled() const {
  return panel_ == fpHandle && !TrimBlanks(handleText_).empty();
}

void TFirstConfigForm::Next4() {
  TTraceScope scope(kCategory, kClass, "Next4");
  if (!Next4Enabled()) return;
  WritePlace();
  panel_ = fpDone;
  OnChanged();
}

void TFirstConfigForm::WritePlace() {
  // Panel 1 cannot be left without an ID, so there is always a first one.
  const std::string& firstID = entries_.front().id;
  THive& hive = settings_.Hive();
  hive.BeginUpdate();
  if (cb_) {
    const std::vector<std::string>& bands = BandNames();
    for (std::size_t i = 0; i < bands.size(); ++i) {
      settings_.WriteRegString("Forum", Numbered("Name", i), bands[i]);
      settings_.WriteRegString("Forum", Numbered("DataSet", i), kDataSet0);
      settings_.WriteRegString("Forum", Numbered("KeyMap", i), kKeyMap0);
      settings_.WriteRegString("Forum", Numbered("ID", i), firstID);
    }
    settings_.WriteRegInteger("Forum", "ForumPos", band_);
    settings_.WriteRegInteger("Forum", "ForumCount", static_cast<int>(bands.size()));
  } else {
    settings_.WriteRegString("Forum", "Name0", TrimBlanks(ToHalfWidthUpper(forumText_)));
    settings_.WriteRegString("Forum", "DataSet0", kDataSet0);
    settings_.WriteRegString("Forum", "KeyMap0", kKeyMap0);
    settings_.WriteRegString("Forum", "ID0", firstID);
    settings_.WriteRegInteger("Forum", "ForumPos", 0);
    settings_.WriteRegInteger("Forum", "ForumCount", 1);
  }
  settings_.WriteRegString("DataSet\\DataSet0", "DefaultHandle", TrimBlanks(handleText_));
  settings_.WriteRegInteger("DataSet", "DataSetCount", 1);
  settings_.WriteRegString("DataSet", "Name0", kDataSet0);
  hive.EndUpdate();
}

void TFirstConfigForm::Finish() {
  if (panel_ != fpDone) return;
  closed_ = true;
  OnChanged();
}

}  // namespace corvel
