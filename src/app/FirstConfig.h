// The first-run window "初期設定": a wizard of five panels that asks for the user's IDs with
// their charge courses, the main chat place (a CB band or one forum's conference) and the
// default handle, and writes a minimal configuration of forums, data set and IDs.
#pragma once

#include <string>
#include <vector>

#include "platform/Signal.h"
#include "settings/GenRegist.h"

namespace corvel {

class TFirstConfigForm {
 public:
  enum TPanel { fpID = 1, fpMoreIDs = 2, fpPlace = 3, fpHandle = 4, fpDone = 5 };
  struct TEntry {
    std::string id;  // half-width upper case
    int course;      // index into the course list
  };

  // `courseNames` are the charge courses in course-number order.
  TFirstConfigForm(TRegSettings& settings, std::vector<std::string> courseNames);

  // True when the first-run window is due: no program folder recorded, or no forum stored.
  static bool Needed(const TRegSettings& settings);
  static std::string Caption();

  // Raised after every change of the panel shown, a field, a choice or an enabled state.
  TSignal<> OnChanged;

  TPanel Panel() const { return panel_; }
  bool Closed() const { return closed_; }
  const std::vector<TEntry>& Entries() const { return entries_; }

  // Panel 1: the ID and its course.
  void SetIDText(std::string text);
  const std::string& IDText() const { return idText_; }
  const std::vector<std::string>& CourseNames() const { return courses_; }
  void SelectCourse(int index);
  int CourseIndex() const { return course_; }
  bool Next1Enabled() const;
  bool CancelVisible() const { return cancelVisible_; }
  void Next1();
  // The cancel button of a further ID: as "しない".
  void Cancel();

  // Panel 2: another ID ("する") or not ("しない", which writes the IDs).
  void MoreIDs();
  void NoMoreIDs();

  // Panel 3: CB with a band, or RT with a forum's short name.
  void ChooseCB();
  void ChooseRT();
  bool CBChosen() const { return cb_; }
  bool BandEnabled() const { return cb_; }
  bool ForumEnabled() const { return !cb_; }
  static const std::vector<std::string>& BandNames();  // "BandA", "BandB", "BandC"
  void SelectBand(int index);
  int BandIndex() const { return band_; }
  void SetForumText(std::string text);
  const std::string& ForumText() const { return forumText_; }
  bool Next3Enabled() const;
  void Next3();

  // Panel 4: the default handle; "次へ" writes the forums and the data set.
  void SetHandleText(std::string text);
  const std::string& HandleText() const { return handleText_; }
  bool Next4Enabled() const;
  void Next4();

  // Panel 5: "完了".
  void Finish();

 private:
  void WriteIDs();
  void WritePlace();

  TRegSettings& settings_;
  std::vector<std::string> courses_;
  TPanel panel_ = fpID;
  bool closed_ = false;
  std::vector<TEntry> entries_;
  std::string idText_;
  int course_ = 0;
  bool cancelVisible_ = false;
  bool cb_ = true;
  int band_ = 0;
  std::string forumText_;
  std::string handleText_;
};

}  // namespace corvel
