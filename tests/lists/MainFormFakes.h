// Recording stand-ins for the windows around the main window's pick lists.
#pragma once

#include <string>
#include <vector>

#include "data/EditForm.h"
#include "data/GroupForm.h"
#include "views/MainFormLinks.h"
#include "views/UserFormLinks.h"

namespace corvel::test {

// Every call as one readable line, in order.
class TCallLog {
 public:
  std::vector<std::string> calls;
  void Rec(std::string call) { calls.push_back(std::move(call)); }
  std::vector<std::string> Take() {
    std::vector<std::string> out;
    out.swap(calls);
    return out;
  }
};

class TFakeUserList : public IUserForm {
 public:
  explicit TFakeUserList(TCallLog& log) : log_(log) {}
  TFormBounds bounds{534, 0, 266, 388};
  void UserListAddLine(const std::string& id, const std::string& handle, bool fromCommon,
                       bool jobReplaced, bool idReplaced, const std::string& regHandle,
                       const std::string& group, const std::string& job,
                       const std::string& channel) override {
    log_.Rec("UserListAddLine " + id + " job=" + job + " ch=" + channel +
             (jobReplaced ? " jobReplaced" : "") + (idReplaced ? " idReplaced" : ""));
  }
  void AddCommonList(const std::string& id) override { log_.Rec("AddCommonList " + id); }
  void AddUSTList(const std::string& row) override { log_.Rec("AddUSTList " + row); }
  void RemoveCommonList(const std::string& id) override { log_.Rec("RemoveCommonList " + id); }
  void RemoveUser(const std::string& id) override { log_.Rec("RemoveUser " + id); }
  void ClearUserList() override { log_.Rec("ClearUserList"); }
  void ClearUserListOne(int channel) override {
    log_.Rec("ClearUserListOne " + std::to_string(channel));
  }
  void ClearUSTList() override { log_.Rec("ClearUSTList"); }
  void ChangeChannelView(int code) override {
    log_.Rec("ChangeChannelView " + std::to_string(code));
  }
  int ShownView() const override { return 1; }
  void UpdateByChangeGroup(const std::string& id) override { log_.Rec("user:Update " + id); }
  void CheckGroup(char letter) override { log_.Rec(std::string("CheckGroup ") + letter); }
  void MakeGroupMenu() override { log_.Rec("user:MakeGroupMenu"); }
  void CopyGroupVisibleCheck() override { log_.Rec("user:CopyGroupVisibleCheck"); }
  void SetChatMode(int mode) override { log_.Rec("user:SetChatMode " + std::to_string(mode)); }
  void MakeMainWindow() override { log_.Rec("user:MakeMainWindow"); }
  void ReturnMainWindow() override { log_.Rec("user:ReturnMainWindow"); }
  void SetVisible(bool v) override { visible = v; }
  bool visible = true;
  void Repaint() override { log_.Rec("user:Repaint"); }
  TFormBounds Bounds() const override { return bounds; }
  void SetBounds(const TFormBounds& b) override { bounds = b; }

 private:
  TCallLog& log_;
};

class TFakeInput : public IPickListInput {
 public:
  explicit TFakeInput(TCallLog& log) : log_(log) {}
  bool sendAllowed = true;
  bool SendAllowed() const override { return sendAllowed; }
  void PreparePage(const std::string& command, const std::string& target, const std::string& id,
                   const std::string& handle) override {
    log_.Rec("PreparePage [" + command + target + "] " + id + " " + handle);
  }
  void AddHistory(const std::string& text) override { log_.Rec("AddHistory [" + text + "]"); }
  void Command_PR(const std::string& id) override { log_.Rec("Command_PR " + id); }
  void TalkCommand() override { log_.Rec("TalkCommand"); }
  void FootHandle(const std::string& id, const std::string& handle) override {
    log_.Rec("FootHandle " + id + " " + handle);
  }
  bool RetrievePage(int mode, const std::string& id, const std::string& job,
                    const std::string& handle) override {
    log_.Rec("RetrievePage " + std::to_string(mode) + " " + id + " [" + job + "] " + handle);
    return true;
  }
  void SetHandleToF(const std::string& handle, const std::string& id, bool fromChat) override {
    log_.Rec("SetHandleToF " + handle + " " + id + (fromChat ? " chat" : ""));
  }
  void RemoteOff(const std::string& job, const std::string& id) override {
    log_.Rec("RemoteOff [" + job + "] " + id);
  }
  void StopTimedBehaviour() override { log_.Rec("StopTimedBehaviour"); }

 private:
  TCallLog& log_;
};

class TFakeMultiPage : public IMultiPageList {
 public:
  explicit TFakeMultiPage(TCallLog& log) : log_(log) {}
  void AddDestList(const std::string& job, const std::string& id,
                   const std::string& handle) override {
    log_.Rec("AddDestList [" + job + "] " + id + " " + handle);
  }

 private:
  TCallLog& log_;
};

class TFakeNotices : public IMainNotices {
 public:
  std::vector<std::string> shown;
  void ShowNotice(const std::string& text) override { shown.push_back(text); }
};

// The edit window run by a scripted hand.
class TFakeModal : public IModalForms {
 public:
  explicit TFakeModal(TCallLog& log) : log_(log) {}
  std::function<void(TEditForm&)> onEdit;
  TModalResult ShowModal(TEditForm& form) override {
    log_.Rec("ShowModal edit " + form.IDEdit() + " " + form.HandleEdit());
    if (onEdit) onEdit(form);
    return form.ModalResult();
  }
  std::function<void(TGroupForm&)> onGroup;
  TModalResult ShowModal(TGroupForm& form) override {
    log_.Rec("ShowModal groups");
    if (!onGroup) return TModalResult::Cancel;
    onGroup(form);
    return form.ModalResult();
  }

 private:
  TCallLog& log_;
};

class TFakeWindow : public ILockedWindow {
 public:
  TFakeWindow(int left, int top, int width = 100, int height = 100)
      : left_(left), top_(top), width_(width), height_(height) {}
  int Left() const override { return left_; }
  int Top() const override { return top_; }
  int Width() const override { return width_; }
  int Height() const override { return height_; }
  void MoveTo(int left, int top) override {
    left_ = left;
    top_ = top;
  }

 private:
  int left_, top_, width_, height_;
};

}  // namespace corvel::test
