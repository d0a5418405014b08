#include "input/FunctionKeys.h"

#include <algorithm>

#include "input/InputBox.h"
#include "log/Trace.h"

namespace corvel {

namespace {
constexpr int kNoticeKind = 4;
constexpr int kAddMode = 2;

bool Contains(const std::vector<std::string>& list, const std::string& text) {
  return std::find(list.begin(), list.end(), text) != list.end();
}

// A job number: one to three decimal digits naming 1 to 999.
bool IsJobNumber(const std::string& job) {
  if (job.empty() || job.size() > 3) return false;
  if (!std::all_of(job.begin(), job.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return false;
  return std::stoi(job) >= 1;
}

std::string TrimRight(const std::string& text) {
  size_t end = text.size();
  while (end > 0 && static_cast<unsigned char>(text[end - 1]) <= ' ') --end;
  return text.substr(0, end);
}
}  // namespace

TFunctionKeys::TFunctionKeys(IFunctionKeyHost& host, TFunctionData& keys)
    : host_(host), keys_(&keys) {
  MakeFuncRef();
  DrawButton();
}

void TFunctionKeys::SetKeyMap(TFunctionData& keys) {
  TTraceScope trace('I', "TFunctionKeys", "SetKeyMap");
  keys_ = &keys;
  MakeFuncRef();
  DrawButton();
}

void TFunctionKeys::ApplySettings(const TFunctionKeySettings& settings) {
  settings_ = settings;
  banks_.SetToggleMode(settings.toggleMode);
  DrawButton();
}

void TFunctionKeys::ModifierDown(TModifier key, bool buttonsShown) {
  if (banks_.KeyDown(key, buttonsShown)) DrawButton();
}

void TFunctionKeys::ModifierUp(const TModifierState& held) {
  if (banks_.KeyUp(held)) DrawButton();
}

void TFunctionKeys::MakeFuncRef() {
  pageSlotOrder_.clear();
  handleSlotOrder_.clear();
  for (int slot = 0; slot < kSlotCount; ++slot) {
    if ((*keys_)[slot].type == TSlotType::Page) pageSlotOrder_.push_back(slot);
    if ((*keys_)[slot].type == TSlotType::Handle) handleSlotOrder_.push_back(slot);
  }
}

int TFunctionKeys::ButtonColor(const TFunctionSlot& slot) const {
  switch (slot.type) {
    case TSlotType::Page:
      return slot.value.empty() && !slot.id.empty() ? settings_.sendFunctionColor
                                                    : settings_.pageFunctionColor;
    case TSlotType::Handle:
      return settings_.handleFunctionColor;
    default:
      return settings_.stringFunctionColor;
  }
}

void TFunctionKeys::DrawButton() {
  std::array<TButtonFace, kKeysPerBank> faces;
  for (int key = 0; key < kKeysPerBank; ++key) {
    const TFunctionSlot& slot = (*keys_)[key + kKeysPerBank * banks_.Bank()];
    faces[key] = {slot.caption, slot.hint, ButtonColor(slot)};
  }
  if (faces == buttons_ && drawnBank_ == banks_.BankLetter()) return;
  buttons_ = std::move(faces);
  drawnBank_ = banks_.BankLetter();
  OnButtonsChange();
}

void TFunctionKeys::PushBankKey(int bank, int key) {
  TTraceScope trace('I', "TFunctionKeys", "PushBankKey");
  if (bank < 0 || bank > 3 || key < 0 || key >= kKeysPerBank) return;
  PushSlot(key + kKeysPerBank * bank);
}

const std::string& TFunctionKeys::SlotCaption(int bank, int key) const {
  return (*keys_)[std::clamp(key, 0, kKeysPerBank - 1) + kKeysPerBank * std::clamp(bank, 0, 3)]
      .caption;
}

void TFunctionKeys::FunctionKeyPush(int key) {
  TTraceScope trace('I', "TFunctionKeys", "FunctionKeyPush");
  if (key < 0 || key >= kKeysPerBank) return;
  PushSlot(key + kKeysPerBank * banks_.Bank());
}

void TFunctionKeys::PushFunctionKey(int slot) {
  TTraceScope trace('I', "TFunctionKeys", "PushFunctionKey");
  if (slot < 0 || slot >= kSlotCount) return;
  // In toggle mode the shortcut's key acts in the bank now shown.
  PushSlot(banks_.ToggleMode() ? slot % kKeysPerBank + kKeysPerBank * banks_.Bank() : slot);
}

void TFunctionKeys::PushSlot(int slot) {
  const TFunctionSlot s = (*keys_)[slot];  // a copy: what runs may change the slot
  switch (s.type) {
    case TSlotType::Page:
      if (s.value.empty() && s.id.empty()) return;
      host_.SendPage(s.value.empty() ? "/send " : "/page ", s.value.empty() ? s.id : s.value, false,
                     s.id);
      if (!s.id.empty()) host_.SelectPickUser(s.id);
      return;
    case TSlotType::Handle: {
      if (s.value.empty()) return;
      if (!s.id.empty()) {
        host_.AddPickStack(s.id);
        host_.SelectPickUser(s.id);
      }
      const TTextTarget target = host_.ActiveTextTarget();
      if (target == TTextTarget::InputBox)
        FootHandle(s.id, s.value);
      else
        host_.PutToPageWindow(target, callOut_.Header() + s.value + callOut_.Footer(), false);
      return;
    }
    case TSlotType::String:
      PutString(s.value);
      return;
    case TSlotType::Shortcut:
      return;  // carried out by the key-map machinery
  }
}

void TFunctionKeys::PutString(const std::string& value) {
  const std::string trimmed = TrimRight(value);
  const bool atOnce = trimmed.size() > 2 &&
                      (EndsWithCharacters(trimmed, "^m") || EndsWithCharacters(trimmed, "^M"));
  const std::string text = atOnce ? trimmed.substr(0, trimmed.size() - 2) : value;
  const TTextTarget target = host_.ActiveTextTarget();
  if (target != TTextTarget::InputBox) {
    host_.PutToPageWindow(target, text, atOnce);
    return;
  }
  host_.InputBox().ReplaceSelection(text);
  host_.FocusInputBox();
  if (atOnce) host_.EnterInputBox();
}

void TFunctionKeys::FillHandleSlot(int slot, const std::string& handle, const std::string& id) {
  TFunctionSlot& s = (*keys_)[slot];
  s.caption = TFunctionData::Caption(slot, handle);
  s.value = handle;
  s.id = id;
  s.hint.clear();
}

void TFunctionKeys::SetHandleToF(const std::string& handle, const std::string& id, bool fromChat) {
  TTraceScope trace('I', "TFunctionKeys", "SetHandleToF");
  if (handle.empty() || handle == host_.OwnHandle() || handle == host_.SavedHandle()) return;
  // A handle seen in the chat matches by handle alone.
  const std::string& matchId = fromChat ? std::string() : id;
  int target = -1;
  bool present = false;
  int emptySlot = -1;
  for (auto it = handleSlotOrder_.rbegin(); it != handleSlotOrder_.rend(); ++it) {
    const TFunctionSlot& s = (*keys_)[*it];
    if (!matchId.empty() && s.id == matchId) {
      target = *it;
      break;
    }
    if (s.value == handle) {
      present = true;
      break;
    }
    if (s.value.empty()) emptySlot = *it;
  }
  if (target < 0 && !present) target = emptySlot;
  if (target >= 0) {
    FillHandleSlot(target, handle, id);
    DrawButton();
  }
  if (!fromChat || Contains(handleSlotHandles_, handle) ||
      (!id.empty() && Contains(handleSlotIDs_, id)))
    return;
  handleSlotHandles_.push_back(handle);
  handleSlotIDs_.push_back(id);
  if (settings_.autoHandleWho) {
    host_.SendLine("/who " + (id.empty() ? handle : id));
    if (settings_.noViewWho) host_.SetWhoReplyWindow(5);
  }
}

void TFunctionKeys::DeleteHandleFromF(const std::string& id) {
  TTraceScope trace('I', "TFunctionKeys", "DeleteHandleFromF");
  if (id.empty()) return;
  for (int slot : handleSlotOrder_)
    if ((*keys_)[slot].id == id) keys_->Empty(slot);
  for (size_t i = handleSlotIDs_.size(); i-- > 0;) {
    if (handleSlotIDs_[i] != id) continue;
    handleSlotIDs_.erase(handleSlotIDs_.begin() + i);
    handleSlotHandles_.erase(handleSlotHandles_.begin() + i);
  }
  DrawButton();
}

void TFunctionKeys::RetrieveHandle(int channel, const std::string& handle, const std::string& id) {
  TTraceScope trace('I', "TFunctionKeys", "RetrieveHandle");
  if (channel != host_.CurrentChannel() || handle.empty()) return;
  bool updated = false;
  std::string oldHandle;
  for (int slot : handleSlotOrder_) {
    const TFunctionSlot& s = (*keys_)[slot];
    const bool showsHandle = s.value == handle && (s.id.empty() || s.id == id);
    const bool holdsID = !id.empty() && s.id == id && !s.value.empty() && s.value != handle;
    if (!showsHandle && !holdsID) continue;
    if (updated) {
      keys_->Empty(slot);  // a second slot for the same user
      continue;
    }
    if (holdsID) oldHandle = s.value;
    FillHandleSlot(slot, handle, id);
    updated = true;
  }
  if (updated) DrawButton();
  if (!oldHandle.empty()) NoticeChangeHandle(oldHandle, handle);
  for (size_t i = 0; i < handleSlotIDs_.size(); ++i) {
    const bool sameUser = !id.empty() ? handleSlotIDs_[i] == id : false;
    const bool sameHandle = handleSlotIDs_[i].empty() &&
                            (handleSlotHandles_[i] == handle || handleSlotHandles_[i] == oldHandle);
    if (!sameUser && !sameHandle) continue;
    handleSlotHandles_[i] = handle;
    handleSlotIDs_[i] = id;
  }
  if (!id.empty()) host_.AddCommonList(id);
}

bool TFunctionKeys::UsesJobNumbers() const {
  const int mode = host_.ChatMode();
  return mode == 0 || (mode == 1 && settings_.usePageforRT);
}

void TFunctionKeys::SetPageNum(int slot, const std::string& id, bool force,
                               const std::string& handle, const std::string& job) {
  TTraceScope trace('I', "TFunctionKeys", "SetPageNum");
  if (slot < 0 || slot >= kSlotCount || (*keys_)[slot].type != TSlotType::Page) return;
  TFunctionSlot& s = (*keys_)[slot];
  if (UsesJobNumbers() && IsJobNumber(job)) {
    if (!s.value.empty() && s.value != job)
      host_.EtcViewerAddLine(
          "\x81\x99\x82\x69\x82\x6e\x82\x61\x94\xd4\x8d\x86\x95\xcf\x8d\x58("  // "☆ＪＯＢ番号変更("
              + handle + ") " + s.value + " \x81\xcb " + job,                  // " ⇒ "
          kNoticeKind);
    if (s.value != job || s.id.empty() || force) {
      s.value = job;
      s.hint = "Job = " + job;
    }
  } else {
    s.value.clear();
    s.hint = "ID = " + id;
  }
  s.caption = TFunctionData::Caption(slot, handle);
  s.id = id;
  DrawButton();
}

bool TFunctionKeys::RetrievePage(int mode, const std::string& id, const std::string& job,
                                 const std::string& handle) {
  TTraceScope trace('I', "TFunctionKeys", "RetrievePage");
  if (id.empty()) return false;
  for (int slot : pageSlotOrder_) {
    if ((*keys_)[slot].id != id) continue;
    SetPageNum(slot, id, false, handle, job);
    return true;
  }
  if (mode != kAddMode) return false;
  for (int slot : pageSlotOrder_) {
    if (!(*keys_)[slot].id.empty()) continue;
    SetPageNum(slot, id, false, handle, job);
    return true;
  }
  return false;
}

void TFunctionKeys::DeleteButtonValue(int key) {
  TTraceScope trace('I', "TFunctionKeys", "DeleteButtonValue");
  if (key < 0 || key >= kKeysPerBank) return;
  keys_->Empty(key + kKeysPerBank * banks_.Bank());
  DrawButton();
}

void TFunctionKeys::ClearHandleList() {
  handleSlotHandles_.clear();
  handleSlotIDs_.clear();
}

void TFunctionKeys::ClearHandledata() {
  TTraceScope trace('I', "TFunctionKeys", "ClearHandledata");
  for (int slot : handleSlotOrder_) keys_->Empty(slot);
  ClearHandleList();
  DrawButton();
}

void TFunctionKeys::EmptyOnExit() {
  TTraceScope trace('I', "TFunctionKeys", "EmptyOnExit");
  for (int slot : handleSlotOrder_) keys_->Empty(slot);
  const bool cb = host_.ChatMode() == 0;
  for (int slot : pageSlotOrder_) {
    TFunctionSlot& s = (*keys_)[slot];
    if (cb || s.id.empty()) {
      keys_->Empty(slot);
    } else {
      s.value.clear();
      s.hint = "ID = " + s.id;
    }
  }
  DrawButton();
}

void TFunctionKeys::PushSFunction(bool withPages) {
  TTraceScope trace('I', "TFunctionKeys", "PushSFunction");
  for (int slot = 0; slot < kSlotCount; ++slot) {
    slotBackup_.Assign(slot, (*keys_)[slot].type, {});
    slotBackup_.Empty(slot);
  }
  auto save = [&](int slot) {
    slotBackup_[slot] = (*keys_)[slot];
    keys_->Empty(slot);
  };
  for (int slot : handleSlotOrder_) save(slot);
  if (withPages)
    for (int slot : pageSlotOrder_) save(slot);
  DrawButton();
}

void TFunctionKeys::PopSFunction(const std::string& id, bool pages, bool handles) {
  TTraceScope trace('I', "TFunctionKeys", "PopSFunction");
  if (id.empty()) return;
  if (pages) {
    for (int slot : pageSlotOrder_) {
      const TFunctionSlot saved = slotBackup_[slot];
      if (saved.id != id) continue;
      slotBackup_.Empty(slot);
      auto isFree = [&](int s) { return (*keys_)[s].value.empty() && (*keys_)[s].id.empty(); };
      int target = isFree(slot) ? slot : -1;
      for (auto it = pageSlotOrder_.begin(); target < 0 && it != pageSlotOrder_.end(); ++it)
        if (isFree(*it)) target = *it;
      if (target >= 0)
        SetPageNum(target, id, true, TFunctionData::CaptionText(saved.caption), saved.value);
      break;
    }
  }
  if (handles) {
    for (int slot : handleSlotOrder_) {
      const TFunctionSlot saved = slotBackup_[slot];
      if (saved.id != id) continue;
      slotBackup_.Empty(slot);
      SetHandleToF(saved.value, id, false);
      break;
    }
  }
}

void TFunctionKeys::FootHandle(const std::string& id, const std::string& handle) {
  TTraceScope trace('I', "TFunctionKeys", "FootHandle");
  TInputBox& box = host_.InputBox();
  if (settings_.handleFuncMode) {
    const std::string line = box.Text() + callOut_.For(handle);
    host_.AddInputHistory(line);
    host_.AddHistory(line);
    box.Clear();
  } else {
    box.SetText(callOut_.Toggle(box.Text(), handle));
    host_.FocusInputBox();
  }
  if (!id.empty()) host_.AddPickStack(id);
}

void TFunctionKeys::RemoveHandle() {
  TTraceScope trace('I', "TFunctionKeys", "RemoveHandle");
  TInputBox& box = host_.InputBox();
  box.SetText(callOut_.Remove(box.Text()));
}

void TFunctionKeys::NoticeChangeHandle(const std::string& oldHandle, const std::string& newHandle) {
  TTraceScope trace('I', "TFunctionKeys", "NoticeChangeHandle");
  // "☆ハンドル変更 "old" ⇔ "new""
  const std::string notice = "\x81\x99\x83\x6e\x83\x93\x83\x68\x83\x8b\x95\xcf\x8d\x58 \"" +
                             oldHandle + "\" \x81\xcc \"" + newHandle + "\"";
  if (host_.TerminalFormVisible())
    host_.EtcViewerAddLine(notice, kNoticeKind);
  else
    host_.SetMemoPanel(notice);
}

}  // namespace corvel
