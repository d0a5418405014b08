// The ID record store: one record per user ID met (handle line, memo, attribute), found through
// the ID index, read from Corvel.dat when created and written back when destroyed, with the
// profile and detailed-memo side files in Profile/ and Memo/. Owns the group manager.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "data/Group.h"
#include "data/PickStack.h"
#include "platform/EventLoop.h"
#include "platform/ProgramFolder.h"
#include "platform/UiServices.h"

namespace corvel {

class TSideFiles;

class TPickData {
 public:
  using TLines = std::vector<std::string>;
  static constexpr int kMaxRecords = TPickStack::kCapacity;

  // Create: loads the groups and Corvel.dat. The loop gives today's date; the UI services show
  // the messages and let the windows breathe while the file is written.
  // `disk` takes the files to and from the disk.
  TPickData(const TProgramFolder& folder, TUiServices& ui, TEventLoop& loop,
            const TDiskSteps& disk = TDiskSteps::Real());
  // Destroy: keeps the file read at start-up as Corvel.bak, writes Corvel.dat, then the group
  // file. Every step replaces its file atomically; a failure leaves the old files.
  ~TPickData();
  TPickData(const TPickData&) = delete;
  TPickData& operator=(const TPickData&) = delete;

  // Reads a data file into the store; false only when the file does not exist.
  bool ReadAllData(const std::string& path);
  // Writes the records of groups that are defined and not auto-delete to `path`, replacing it
  // atomically, then deletes the side files of the records left out. Nothing is written when
  // the store is empty. False (with a message) when the file could not be written.
  bool WriteAllData(const std::string& path);

  // Adds a record, or updates the one of a known ID. A missing line list counts as empty.
  // False when a side file could not be written.
  bool AddData(std::string_view id, std::string_view handle, std::string_view alias,
               std::string_view memo, std::string_view group, bool autoRegist, bool hasMemo2,
               const TLines* memo2Lines, bool hasProfile, const TLines* profileLines);
  // Column 1 of a known ID's attribute: the group's letter, "E" when it is not defined.
  void ChangeGroup(std::string_view id, std::string_view group);
  // Column 2 of a known ID's attribute: "A" when true, else a space.
  void ChangePageStatus(std::string_view id, bool status);
  // Sets a known ID's update date to today.
  void UpdateDate(std::string_view id);
  // Merges a received profile into the ID's profile file (newest first, under a dated header);
  // `lines` receives what was written.
  void AddProfileData(std::string_view id, TLines& lines);

  // Makes the ID's record current; false (and an empty cursor) when it has none.
  bool FindData(std::string_view id);
  // "" resets the search; " " enumerates the records in order; any other text finds the next
  // record whose ID, handle line or memo holds it.
  bool FindNextData(std::string_view text);

  // The current record.
  const std::string& GetID() const { return curId_; }
  std::string GetHandle() const;
  std::string GetAlias() const;
  const std::string& GetMemo() const { return curMemo_; }
  std::string GetGroup() const;
  bool IsAutoRegist() const;
  bool HasProfile() const;
  // "yyyy/mm/dd" with leading zeros shown as spaces; the update date as it was at start-up.
  std::string GetRegistDate() const;
  std::string GetUpdateDate() const;

  // Loads the current ID's profile or detailed memo into `lines` and refreshes the record's
  // P or M column.
  void GetProfileData(TLines& lines);
  void GetMemo2Data(TLines& lines);

  int GetGroupDataCount(char letter) const;
  int GetDataCount() const { return static_cast<int>(ids_.size()); }

  // The side files, named <ID>.txt in Profile/ and Memo/. Create returns false when the file
  // could not be written (or the ID cannot name one).
  bool CreateProfileData(std::string_view id, const TLines& lines);
  bool CreateMemo2Data(std::string_view id, const TLines& lines);
  void DeleteProfileData(std::string_view id);
  void DeleteMemo2Data(std::string_view id);

  TGroupMgr& GroupMgr() { return *groups_; }
  const TGroupMgr& GroupMgr() const { return *groups_; }
  const std::string& DataPath() const { return dataPath_; }

  void IncGroupCount(std::string_view attribute);
  void DecGroupCount(std::string_view attribute);

 private:
  void LoadCursor(size_t pos);
  void ClearCursor();
  std::string Today() const;
  // The data file's bytes, and the records left out of it.
  std::string BuildDataFile(std::vector<size_t>& purged);
  void DeleteSideFilesOf(const std::vector<size_t>& purged);
  void SaveAtExit();
  void SetAttributeColumn(size_t pos, size_t column, char value);

  TUiServices& ui_;
  TEventLoop& loop_;
  TPickStack index_;
  std::vector<std::string> ids_, handles_, memos_, attrs_, loadedAttrs_;
  std::string curId_, curHandle_, curMemo_, curAttr_ = " ", curLoadedAttr_ = " ";
  std::array<int, 26> groupCounts_{};
  size_t searchPos_ = 0;
  const TDiskSteps& disk_;
  std::string dataPath_;
  std::string backupPath_;
  // What the last ReadAllData met: records read, and whether it stopped at an error.
  int lastReadRecords_ = 0;
  bool lastReadPartial_ = false;
  std::unique_ptr<TSideFiles> sideFiles_;
  std::unique_ptr<TGroupMgr> groups_;
};

}  // namespace corvel
