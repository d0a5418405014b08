// The group window "グループの編集": one line per letter A to Z with the auto-delete mark, the
// letter and the name ("未使用" for a letter without a group). Changes stay in the lines until
// OK commits them to the group manager.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "data/EditForm.h"
#include "data/Group.h"
#include "platform/Signal.h"
#include "platform/UiServices.h"

namespace corvel {

class TGroupForm {
 public:
  TGroupForm(TGroupMgr& groups, TUiServices& ui);

  static std::string Caption();

  // The 26 lines, "%s(%s)%s": mark, letter, name.
  std::vector<std::string> Lines() const;
  std::string Line(int index) const;

  // Selecting a line fills the name box and the check box.
  void Select(int index);
  int ItemIndex() const { return index_; }
  std::string NameEdit;
  bool AutoDelete = false;

  // "更新(&A)", "削除(&D)", "ＯＫ(O)", "キャンセル".
  void UpdateClick();
  void DeleteClick();
  void OkClick();
  void CancelClick() {
    result_ = TModalResult::Cancel;
    OnChange();
  }
  TModalResult ModalResult() const { return result_; }

  // The lines, the selection with its name and mark, or the result changed.
  TSignal<> OnChange;

 private:
  struct TEntry {
    bool used = false;
    std::string name;
    bool autoDelete = false;
  };
  TGroupMgr& groups_;
  TUiServices& ui_;
  std::array<TEntry, 26> entries_;
  int index_ = -1;
  TModalResult result_ = TModalResult::None;
};

}  // namespace corvel
