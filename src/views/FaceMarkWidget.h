// The short-text window "短文入力ｳｨﾝﾄﾞｳ" on screen: the list of short texts in the input window's
// font and the face-mark colour, and the bottom bar with "追加(&A)", "削除(&D)", "↑" and "↓" laid
// out as the model places them. Choosing (a double click; Enter, space or "@" in the list) and
// Esc go to the model, which puts the text into the input box.
#pragma once

#include <QWidget>
#include <functional>

#include "platform/EventLoop.h"
#include "platform/Signal.h"
#include "views/FaceMark.h"

class QListWidget;
class QPushButton;

namespace corvel {

class FaceMarkFormWidget : public QWidget {
  Q_OBJECT

 public:
  FaceMarkFormWidget(TFaceMarkForm& form, TEventLoop& loop, QWidget* parent = nullptr);
  ~FaceMarkFormWidget() override;
  // The model is about to go: the widget lets it go and hides.
  void Release();

  QListWidget* FaceMarkList() { return list_; }
  QPushButton* AddButton() { return add_; }
  QPushButton* DeleteButton() { return delete_; }
  QPushButton* UpButton() { return up_; }
  QPushButton* DownButton() { return down_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void Guard(const std::function<void()>& work) {
    if (form_) loop_.Guard(work);
  }
  void ShowModel();
  void ShowLook();  // the font and colours
  void PlaceButtons();
  void SaveBounds();

  TFaceMarkForm* form_;  // null once released
  TEventLoop& loop_;
  QWidget* buttonPanel_;
  QListWidget* list_;
  QPushButton* add_;
  QPushButton* delete_;
  QPushButton* up_;
  QPushButton* down_;
  TScopedConnection changed_;
  bool showing_ = false;
};

}  // namespace corvel
