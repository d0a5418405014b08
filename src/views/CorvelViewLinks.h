// URLs, mail addresses and words in chat view text: the scan that colours links when a line is
// drawn, and the word rules of the double click and the link queries.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace corvel {

enum TLinkKind { lkNoLink = 0, lkUrl = 1, lkMailAddress = 2 };

struct TLinkSpan {
  int start;  // 0-based, end exclusive
  int end;
  TLinkKind kind;
};

// Every URL ("http://", "ftp://", "telnet://" in any letter case) and mail address of `text`,
// in order. Double-byte characters are skipped whole and end links.
std::vector<TLinkSpan> FindLinks(std::string_view text);

// The space and ' ( ) , < > [ ]: they end words, URLs and addresses.
bool IsWordDelimiter(char c);

// The word at byte `at` (0-based, inside the text): the double-byte character there, a lone
// delimiter, or the run of single-byte non-delimiters around it. [start, end) in the text.
struct TWordSpan {
  int start;
  int end;
};
TWordSpan WordAt(std::string_view text, int at);

// What a word is as a link: a URL by its scheme, a mail address when its first "@" is not its
// first byte and a "." follows it.
TLinkKind LinkKindOfWord(std::string_view word);

}  // namespace corvel
