// The function keys and handle slots of the input window: the twelve buttons over the current key
// map's 48 slots, the slots that fill themselves with the users of the chat (handle slots from
// talk lines and "/who" answers, page slots from pages and listings), the call-out a handle key
// puts into the input box, and the saving of slots around a users listing.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "input/BankSelector.h"
#include "input/CallOut.h"
#include "input/FunctionKeyHost.h"
#include "input/FunctionKeySettings.h"
#include "platform/Signal.h"
#include "settings/FunctionData.h"

namespace corvel {

// What one of the twelve buttons shows.
struct TButtonFace {
  std::string caption;
  std::string hint;
  int color = 0;
  bool operator==(const TButtonFace&) const = default;
};

class TFunctionKeys {
 public:
  // `keys` is the current key map; it must outlive this object or be replaced with SetKeyMap.
  TFunctionKeys(IFunctionKeyHost& host, TFunctionData& keys);

  // Another key map becomes current: the slot orders are rebuilt and the buttons repainted.
  void SetKeyMap(TFunctionData& keys);
  const TFunctionData& Keys() const { return *keys_; }
  TFunctionKeySettings& Settings() { return settings_; }
  void ApplySettings(const TFunctionKeySettings& settings);
  // The handle header and footer of the current data set, and the ignored handle endings.
  TCallOut& CallOut() { return callOut_; }

  // Bank switching by the modifier keys (repaints when the bank changes).
  void ModifierDown(TModifier key, bool buttonsShown);
  void ModifierUp(const TModifierState& held);
  char BankLetter() const { return banks_.BankLetter(); }

  // Key 0 to 11 of the current bank (a button click, or a function key).
  void FunctionKeyPush(int key);
  // Slot 0 to 47 (the main window's menu shortcuts).
  void PushFunctionKey(int slot);

  void SetHandleToF(const std::string& handle, const std::string& id, bool fromChat);
  void DeleteHandleFromF(const std::string& id);
  void RetrieveHandle(int channel, const std::string& handle, const std::string& id);
  // Mode 2 adds the user to a page slot when none holds the ID; other modes only update a slot
  // that does. True when a slot holds the user afterwards.
  bool RetrievePage(int mode, const std::string& id, const std::string& job,
                    const std::string& handle);
  void SetPageNum(int slot, const std::string& id, bool force, const std::string& handle,
                  const std::string& job);
  void DeleteButtonValue(int key);
  void ClearHandledata();
  void ClearHandleList();
  void PushSFunction(bool withPages);
  void PopSFunction(const std::string& id, bool pages, bool handles);
  // The slots' share of leaving the chat: handle slots are emptied, and page slots in CB; in RT
  // and CR page slots keep their user and go by ID.
  void EmptyOnExit();

  void FootHandle(const std::string& id, const std::string& handle);
  void RemoveHandle();
  void NoticeChangeHandle(const std::string& oldHandle, const std::string& newHandle);

  void DrawButton();
  void MakeFuncRef();
  const std::array<TButtonFace, kKeysPerBank>& Buttons() const { return buttons_; }
  // The twelve buttons show other faces or another bank (the widget shows Buttons() and
  // BankLetter()).
  TSignal<> OnButtonsChange;
  // Pushes the slot of `key` (0 to 11) in `bank` (0 F, 1 S, 2 C, 3 A) whatever the bank shown:
  // a button's menu reaches the slots whose modifiers the desktop keeps for itself.
  void PushBankKey(int bank, int key);
  // The caption of the slot of `key` in `bank`.
  const std::string& SlotCaption(int bank, int key) const;

  const std::vector<int>& PageSlotOrder() const { return pageSlotOrder_; }
  const std::vector<int>& HandleSlotOrder() const { return handleSlotOrder_; }
  const std::vector<std::string>& HandleSlotHandles() const { return handleSlotHandles_; }
  const std::vector<std::string>& HandleSlotIDs() const { return handleSlotIDs_; }
  const TFunctionData& SlotBackup() const { return slotBackup_; }

 private:
  void PushSlot(int slot);
  void PutString(const std::string& text);
  void FillHandleSlot(int slot, const std::string& handle, const std::string& id);
  bool UsesJobNumbers() const;
  int ButtonColor(const TFunctionSlot& slot) const;

  IFunctionKeyHost& host_;
  TFunctionData* keys_;
  TFunctionData slotBackup_;
  TFunctionKeySettings settings_;
  TBankSelector banks_;
  TCallOut callOut_;
  std::vector<int> pageSlotOrder_;
  std::vector<int> handleSlotOrder_;
  std::vector<std::string> handleSlotHandles_;  // parallel: the handles put into slots in this
  std::vector<std::string> handleSlotIDs_;      // channel and their IDs (possibly empty)
  std::array<TButtonFace, kKeysPerBank> buttons_;
  char drawnBank_ = 0;
};

}  // namespace corvel
