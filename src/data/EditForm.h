// The edit window "個人データの登録・編集" for one ID record: handle, alias, memo, group, the
// auto-register flag, the detailed memo and the profile. It changes the store only through
// AddData, after a confirmation.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "data/PickEngine.h"
#include "platform/Signal.h"
#include "platform/UiServices.h"

namespace corvel {

class TEditForm;
class TGroupForm;

enum class TModalResult { None, Ok, Cancel };

// Shows a data window modally; the window layer runs it until it closes.
class IModalForms {
 public:
  virtual ~IModalForms() = default;
  virtual TModalResult ShowModal(TEditForm& form) = 0;
  virtual TModalResult ShowModal(TGroupForm& form) = 0;
};

class TEditForm {
 public:
  using TLines = std::vector<std::string>;
  enum class TFocus { None, Memo, Group };

  // `modal` opens the group window from the group edit button; it may be null.
  TEditForm(TPickData& ids, TUiServices& ui, IModalForms* modal = nullptr);

  static std::string Caption();

  // Opens the window for an ID and the handle it was seen with.
  void Setting(const std::string& id, const std::string& handle);

  // The fields; a change through these setters runs the change rule.
  const std::string& IDEdit() const { return id_; }
  const std::string& HandleEdit() const { return handle_; }
  const std::string& AliasEdit() const { return alias_; }
  const std::string& MemoEdit() const { return memo_; }
  bool AutoRegist() const { return autoRegist_; }
  const TLines& Memo2() const { return memo2_; }
  const TLines& Profile() const { return profile_; }
  void SetIDEdit(std::string text);
  void SetHandleEdit(std::string text);
  void SetAliasEdit(std::string text);
  void SetMemoEdit(std::string text);
  void SetAutoRegist(bool on);
  void SetMemo2(TLines lines);
  void SetProfile(TLines lines);

  // The group list: "(" + letter + ")" + name per defined group.
  const std::vector<std::string>& GroupItems() const { return groupItems_; }
  int GroupIndex() const { return groupIndex_; }
  std::string GroupText() const;
  void SetGroupIndex(int index);

  const std::string& RegistDate() const { return registDate_; }
  const std::string& UpdateDate() const { return updateDate_; }
  bool RecordEnabled() const { return recordEnabled_; }
  bool SearchEnabled() const { return searchEnabled_; }
  TFocus Focus() const { return focus_; }
  TModalResult ModalResult() const { return result_; }

  void SearchIDClick();
  void RecordButtonClick();
  // "クリア(&L)": empties the fields of the record.
  void ClearClick();
  void CancelClick() {
    result_ = TModalResult::Cancel;
    OnChange();
  }
  // "ｸﾞﾙｰﾌﾟ編集(&E)": the group window, then the group list again.
  void GroupEditClick();

  // Raised with the recorded ID, so that the lists showing it refresh it.
  std::function<void(const std::string& id)> OnRecorded;
  // The fields, the group list, the buttons' state or the result changed.
  TSignal<> OnChange;

 private:
  void FillGroupItems();
  void SelectGroup(char letter);
  void ShowRecord();  // the cursor's record into the fields
  void Changed();
  bool Confirm(const std::string& text);

  TPickData& ids_;
  TUiServices& ui_;
  IModalForms* modal_;
  std::string id_, handle_, alias_, memo_;
  bool autoRegist_ = false;
  TLines memo2_, profile_;
  std::vector<std::string> groupItems_;
  int groupIndex_ = -1;
  std::string registDate_, updateDate_;
  bool recordEnabled_ = false;
  bool searchEnabled_ = false;
  bool groupIsE_ = false;
  TFocus focus_ = TFocus::None;
  TModalResult result_ = TModalResult::None;
};

// The ID field as the window reads it: width-normalised, upper case, trimmed.
std::string NormalisedID(const std::string& text);

}  // namespace corvel
