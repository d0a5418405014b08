// The remote-control keywords: a private message whose body is one keyword lets its sender
// query or control a few functions; the sender is answered through the host.
#pragma once

#include <string>

#include "core/DispatchTargets.h"

namespace corvel {

class TEventLoop;
class TRegSettings;
class VIEWER;

class TRemoteKeywords {
 public:
  // The program's version text, as "CORVEL_VERSION" answers it.
  static constexpr const char* kVersion = "Ver1.39n13";
  // The member ID that may use "CORVEL_DISCONNECT" unless the settings name another.
  static constexpr const char* kDefaultPrivilegedID = "CVL00001";

  // `privilegedID` may use "CORVEL_DISCONNECT"; a text that is no valid user ID gives nobody
  // that right.
  TRemoteKeywords(IIdDatabase& ids, IInputForm& input, TInputState& state, ILinkSender& link,
                  const TEventLoop& loop, std::string privilegedID);

  // The privileged ID of the settings (section Etc, value PrivilegedID).
  static std::string ReadPrivilegedID(const TRegSettings& settings);

  // Tests one private-message body from `sender`; `replyPrefix` answers the sender and ends in
  // a blank. Notices go to the viewer's auxiliary list; viewer.Line is left as it was.
  bool TestRemoteKeywords(VIEWER& viewer, const std::string& body, const std::string& sender,
                          const std::string& replyPrefix);

 private:
  bool HasAuthority(const std::string& sender);
  void CorvelOff(VIEWER& viewer, bool authority, const std::string& replyPrefix);

  IIdDatabase& ids_;
  IInputForm& input_;
  TInputState& state_;
  ILinkSender& link_;
  const TEventLoop& loop_;
  std::string privilegedID_;
};

// Local time as TDateTime.
TDateTime ToDateTime(int year, int month, int day, int hour, int minute, int second);

}  // namespace corvel
