// The data-file reader and the store that loads it: arbitrary bytes as Corvel.dat, then the
// save at exit, which must write back every record read that belongs to a kept group (all but
// the recycle bin E and records of no letter) and keep the file as read as Corvel.bak.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "data/DataFile.h"
#include "data/PickEngine.h"
#include "platform/FakeEventLoop.h"
#include "platform/ScriptedUiServices.h"

namespace {
std::string Folder() {
  static std::string path = [] {
    // In memory where there is a tmpfs: no disk behind the store's flushes.
    char shm[] = "/dev/shm/fuzz-datafile-XXXXXX";
    if (const char* made = mkdtemp(shm)) return std::string(made);
    char tmp[] = "/tmp/fuzz-datafile-XXXXXX";
    return std::string(mkdtemp(tmp));
  }();
  return path;
}

std::string Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
  std::string bytes(reinterpret_cast<const char*>(data), size);
  corvel::TDataFileReader reader(bytes);
  corvel::TDataRecord record;
  int read = 0, kept = 0;
  // As the store reads: a damaged record is skipped and reading goes on after it.
  for (;;) {
    const corvel::TDataFileReader::TStatus status = reader.Next(record);
    if (status == corvel::TDataFileReader::TStatus::Record) {
      ++read;
      char letter = record.attribute.empty() ? ' ' : record.attribute[0];
      if (letter >= 'A' && letter <= 'Z' && letter != 'E') ++kept;
      continue;
    }
    if (status == corvel::TDataFileReader::TStatus::BadId && reader.Resync()) continue;
    break;
  }
  std::string dat = Folder() + "/Corvel.dat";
  std::ofstream(dat, std::ios::binary | std::ios::trunc) << bytes;
  corvel::TProgramFolder folder(Folder());
  corvel::TScriptedUiServices ui;
  corvel::FakeEventLoop loop;
  {
    corvel::TPickData store(folder, ui, loop);
    store.FindNextData("");
    while (store.FindNextData(" ")) {
      store.GetHandle();
      store.GetAlias();
      store.GetGroup();
      store.GetRegistDate();
      store.GetUpdateDate();
    }
  }
  std::string saved = Slurp(dat);
  corvel::TDataFileReader written(saved);
  int savedRecords = 0;
  while (written.Next(record) == corvel::TDataFileReader::TStatus::Record) ++savedRecords;
  if (savedRecords != kept) __builtin_trap();
  if (read > 0 && Slurp(Folder() + "/Corvel.bak") != bytes) __builtin_trap();
  for (const char* name : {"/Corvel.dat", "/Corvel.bak", "/Corvel.dat.bad", "/CorvelGP.dat"})
    unlink((Folder() + name).c_str());
  return 0;
}
