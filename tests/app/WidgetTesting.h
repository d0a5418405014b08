// What the dialog tests do as a person would: type Japanese through an input method commit,
// click, press keys, answer a modal window once it is up, and keep a picture of a window.
#pragma once

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <functional>
#include <string>

#include "platform/Codec.h"

namespace corvel::test {

inline QString Q(const char* utf8) {
  return QString::fromUtf8(utf8);
}
inline QString QSj(const std::string& sjis) {
  return QString::fromStdString(SjisToUtf8(sjis));
}

inline void Settle() {
  for (int i = 0; i < 5; ++i) QApplication::processEvents();
}

// The child of `parent` named `name`; the test stops when there is none.
template <class T>
T* Child(const QWidget* parent, const char* name) {
  T* child = parent->findChild<T*>(QString::fromLatin1(name));
  EXPECT_NE(child, nullptr) << name;
  return child;
}

// Types `text` where the field's caret is, as an input method commits it.
inline void Commit(QWidget* field, const QString& text) {
  QWidget* target = field;
  if (auto* box = qobject_cast<QComboBox*>(field); box && box->lineEdit()) target = box->lineEdit();
  target->setFocus(Qt::OtherFocusReason);
  QInputMethodEvent commit;
  commit.setCommitString(text);
  QApplication::sendEvent(target, &commit);
}

// Empties a text field as the user does, by selecting all and deleting it.
inline void Clear(QWidget* field) {
  QWidget* target = field;
  if (auto* box = qobject_cast<QComboBox*>(field); box && box->lineEdit()) target = box->lineEdit();
  QTest::keyClick(target, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(target, Qt::Key_Delete);
}

// Clicks near the left end, where a check box or radio button has its box.
inline void Click(QAbstractButton* button) {
  ASSERT_NE(button, nullptr);
  QTest::mouseClick(button, Qt::LeftButton, {},
                    QPoint(qMin(10, button->width() / 2), button->height() / 2));
}

// Runs `answer` on the modal window that the next step opens, once it is shown.
inline void WhenModal(std::function<void(QWidget*)> answer) {
  QTimer::singleShot(0, [answer = std::move(answer)] {
    QWidget* modal = QApplication::activeModalWidget();
    ASSERT_NE(modal, nullptr) << "no modal window is open";
    modal->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(modal));
    answer(modal);
  });
}

// The window as it is drawn, saved under the screenshot folder.
inline QImage Shoot(QWidget* window, const char* file) {
  Settle();
  const QImage shot = window->grab().toImage();
  QDir().mkpath(QStringLiteral(CORVEL_SCREENSHOT_DIR));
  EXPECT_TRUE(shot.save(QStringLiteral(CORVEL_SCREENSHOT_DIR "/") + QString::fromLatin1(file)));
  return shot;
}

// Whether anything is drawn inside `area` of a picture in a colour other than its first pixel's.
inline bool Inked(const QImage& shot, QRect area) {
  area &= shot.rect();
  if (area.isEmpty()) return false;
  const QRgb ground = shot.pixel(area.topLeft());
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x)
      if (shot.pixel(x, y) != ground) return true;
  return false;
}

}  // namespace corvel::test
