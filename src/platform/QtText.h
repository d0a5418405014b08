// Shift-JIS text at Qt's edge: every window converts the models' CP932 bytes through these.
#pragma once

#include <QLineEdit>
#include <QString>
#include <string>
#include <string_view>

#include "platform/Codec.h"

namespace corvel {

inline QString QtText(std::string_view sjis) {
  const std::string utf8 = SjisToUtf8(sjis);
  return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

inline std::string SjisText(const QString& text) { return Utf8ToSjis(text.toStdString()); }

// Sets a field's text only when it differs, so that the caret stays where the user typed.
inline void ShowText(QLineEdit* edit, const std::string& sjis) {
  const QString text = QtText(sjis);
  if (edit->text() != text) edit->setText(text);
}

}  // namespace corvel
