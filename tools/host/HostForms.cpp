#include "HostForms.h"

#include <algorithm>
#include <cstdio>

#include "HostText.h"
#include "platform/Codec.h"

namespace corvel::host {
namespace {

std::string Format(const char* format, long long value) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, format, value);
  return buffer;
}

}  // namespace

std::string FitBytes(std::string_view s, size_t bytes) {
  size_t i = 0;
  while (i < s.size()) {
    size_t length = IsLeadByte(s[i]) && i + 1 < s.size() ? 2 : 1;
    if (i + length > bytes) break;
    i += length;
  }
  return std::string(s.substr(0, i));
}

std::string PadBytes(std::string_view s, size_t bytes) {
  std::string out = FitBytes(s, bytes);
  out.append(bytes - out.size(), ' ');
  return out;
}

std::string HandleText(std::string_view handle) {
  std::string out;
  out.reserve(handle.size());
  // Byte by byte: neither byte is ever the second byte of a double-byte character.
  for (char c : handle) {
    if (c == ')') {
      out += "\x81\x6A";  // ）
    } else if (c == ',') {
      out += "\x81\x43";  // ，
    } else {
      out += c;
    }
  }
  return FitBytes(out, 16);
}

std::string FullWidthNumber(int n) {
  std::string digits = std::to_string(n);
  std::string out;
  for (char d : digits) {
    out += '\x82';
    out += static_cast<char>(0x4F + (d - '0'));
  }
  return out;
}

std::string ChannelText(int channel, bool scrambled) {
  if (channel == -5) return "TALK";
  return std::to_string(channel) + (scrambled ? "S" : "");
}

std::string TalkLine(std::string_view channel, std::string_view id, std::string_view handle,
                     std::string_view text, bool withId) {
  std::string out = "(";
  out.append(channel);
  out += ',';
  if (withId) {
    out.append(id);
    out += ',';
  }
  out.append(handle);
  out += ") ";
  out.append(text);
  return out;
}

std::string UserRow(int job, std::string_view channel, std::string_view id,
                    std::string_view handle) {
  std::string out = " " + Format("%3lld", job) + " ";
  out += std::string(5 - std::min<size_t>(5, channel.size()), ' ');
  out.append(channel.substr(0, 5));
  out += ' ';
  out.append(id);
  out += ' ';
  out.append(handle);
  return out;
}

std::string RoomUserRow(int job, std::string_view room, std::string_view id,
                        std::string_view name) {
  return UserRow(job, room, id, name).substr(1);
}

std::string WhoRow(std::string_view id, std::string_view handle, bool takesSend) {
  std::string out(id);
  out += "  ";
  out += PadBytes(handle, 16);
  out += "   ";
  out.append(takesSend ? text::kWhoSendOn : text::kWhoSendOff);
  return out;
}

std::string JobPageHeader(int fromJob, std::string_view fromId, std::string_view fromHandle) {
  std::string out = "** JOB No.";
  out += FullWidthNumber(fromJob);
  out.append(text::kJobPageMiddle);
  out.append(fromId);
  out += " (";
  out.append(fromHandle);
  out += ')';
  return out;
}

std::string SendHeader(std::string_view fromId) {
  std::string out(text::kSendOpen);
  out.append(fromId);
  out.append(text::kSendTail);
  return out;
}

std::string RoomMessage(int room, std::string_view message, std::string_view fromId) {
  std::string out(text::kRoomNoPrefix);
  out += FullWidthNumber(room);
  out.append(text::kOpenBracket);
  out.append(message);
  out += '(';
  out.append(fromId);
  out.append(text::kRoomMessageTail);
  return out;
}

std::string RoomNotice(int room, std::string_view name, std::string_view id, bool entered) {
  std::string out(text::kRoomNoPrefix);
  out += FullWidthNumber(room);
  out.append(text::kOpenBracket);
  out.append(name);
  out += '(';
  out.append(id);
  out.append(entered ? text::kRoomEnterTail : text::kRoomLeaveTail);
  return out;
}

std::string CbWelcome(std::string_view band) {
  std::string out(text::kWelcomeCb);
  if (!band.empty()) out += band.back();
  out += "*  (";
  out.append(band);
  out += ')';
  return out;
}

std::string EnteredRoom(std::string_view title) {
  std::string out(text::kOpenBracket);
  out.append(title);
  out.append(text::kEnteredRoomTail);
  return out;
}

std::string ConferenceRow(int number, const TLocalTime& opened, std::string_view id,
                          std::string_view title, int count) {
  char time[16];
  std::snprintf(time, sizeof time, "%02d:%02d:%02d", opened.hour % 100, opened.minute % 100,
                opened.second % 100);
  std::string out = Format("%4lld", number % 10000) + "    " + time + "  ";
  out += PadBytes(id, 8);
  out += "  ";
  out += PadBytes(title, 34);
  out += Format("%4lld", count % 10000);
  return out;
}

std::string UsageTime(long long minutes, int seconds) {
  std::string out(text::kUsageTimeLabel);
  out += std::to_string(minutes);
  out.append(text::kMinute);
  out += Format("%02lld", seconds);
  out.append(text::kSecondTail);
  return out;
}

std::string ChargeRow(std::string_view label, long long before, long long now, long long total,
                      std::string_view unit) {
  auto amount = [](long long v) {
    v = std::clamp<long long>(v, 0, 999999);
    return Format("%03lld", v / 1000) + "," + Format("%03lld", v % 1000);
  };
  auto field = [&](std::string_view name, long long v) {
    std::string f(name);
    std::string number = amount(v);
    f.append(17 - std::min<size_t>(17, f.size() + number.size()), ' ');
    return f + number;
  };
  std::string out = PadBytes(label, 25);
  out += '|';
  out += field(text::kChargeBefore, before);
  out += '|';
  out += field(text::kChargeNow, now);
  out += '|';
  out.append(text::kChargeTotal);
  out += amount(total);
  out.append(unit);
  return out;
}

}  // namespace corvel::host
