// The line forms the host sends, built to the exact columns the program reads them at. Every
// text is CP932; every width is a byte count.
#pragma once

#include <string>
#include <string_view>

#include "platform/EventLoop.h"

namespace corvel::host {

// `s` cut to at most `bytes` bytes without splitting a double-byte character.
std::string FitBytes(std::string_view s, size_t bytes);
// The same, then padded with blanks to exactly `bytes` bytes.
std::string PadBytes(std::string_view s, size_t bytes);
// A handle as the host keeps it, at most 16 bytes. A talk line reads its handle up to the first
// ")" and takes "ID," after the channel for the speaker's ID, so the half-width ")" and ","
// become "）" and "，": no handle can cut its talk line short or pass for another's ID.
std::string HandleText(std::string_view handle);
// 12 as "１２".
std::string FullWidthNumber(int n);
// "12", "12S" for a scrambled channel, "TALK" for the talk channel (-5).
std::string ChannelText(int channel, bool scrambled);

// "(12,ABC12345,handle) text" with the ID, "(12,handle) text" without.
std::string TalkLine(std::string_view channel, std::string_view id, std::string_view handle,
                     std::string_view text, bool withId);
// Row under " JOB   CH  ID       HANDLE": job in columns 2-4, channel 6-10, ID 12-19,
// handle from 21.
std::string UserRow(int job, std::string_view channel, std::string_view id,
                    std::string_view handle);
// Row under "No.   Rm  ID       Name": job in columns 1-3, room 5-9, ID 11-18, name from 20.
std::string RoomUserRow(int job, std::string_view room, std::string_view id, std::string_view name);
// Row under "ID        Name (handle)    Send": ID, handle in columns 11-26, the send mark.
std::string WhoRow(std::string_view id, std::string_view handle, bool takesSend);
// Header of a page to a job number: the sender's job in full-width digits from column 11 and
// the sender's ID 11 bytes after them.
std::string JobPageHeader(int fromJob, std::string_view fromId, std::string_view fromHandle);
// Header of a message sent to an ID: the sender's ID in columns 3-10.
std::string SendHeader(std::string_view fromId);
// A message sent inside a chat room, text and sender on one line.
std::string RoomMessage(int room, std::string_view text, std::string_view fromId);
// Someone entered (or left) numbered room `room`.
std::string RoomNotice(int room, std::string_view name, std::string_view id, bool entered);
// The welcome banner of a CB band: "*Welcome to CB Band A*  (BANDA)".
std::string CbWelcome(std::string_view band);
// The notice that the user is now in the room titled `title`.
std::string EnteredRoom(std::string_view title);
// A 66-byte row of the conference list: number, start time, ID, title, count.
std::string ConferenceRow(int number, const TLocalTime& opened, std::string_view id,
                          std::string_view title, int count);
// "　ご利用時間 12分05秒です".
std::string UsageTime(long long minutes, int seconds);
// A charge row: the label, two fields and the total in columns 70-76 ("000,120").
std::string ChargeRow(std::string_view label, long long before, long long now, long long total,
                      std::string_view unit);

}  // namespace corvel::host
