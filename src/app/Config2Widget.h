// The navigation window "自動ナビゲーションの設定" on the screen: every field of its model, the
// controls of one destination shown only for it, "Ｇo!(&O)" and "ｷｬﾝｾﾙ". The window is shown while
// its model is visible, takes the caption the model gives it (which blinks while navigating) and
// disables what the model disables; every edit and press goes to the model.
#pragma once

#include <QDialog>
#include <functional>

#include "app/Config2.h"
#include "platform/EventLoop.h"
#include "platform/Signal.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace corvel {

class Config2Widget : public QDialog {
  Q_OBJECT

 public:
  Config2Widget(TConfig2Form& form, TEventLoop& loop, QWidget* parent = nullptr);
  ~Config2Widget() override;

 public slots:
  // Esc and the window's close box cancel, as "ｷｬﾝｾﾙ" does.
  void reject() override;

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void Build();
  void Sync();
  void SyncCaption();
  void Forward(const std::function<void()>& work);
  QCheckBox* Check(const QString& text, const char* name, bool TConfig2Form::*field);
  QLineEdit* Edit(const char* name, std::string TConfig2Form::*field);

  TConfig2Form& form_;
  TEventLoop& loop_;
  TScopedConnection changed_, caption_;
  bool syncing_ = false;

  QLabel* target_ = nullptr;
  QPushButton* engineButton_ = nullptr;
  QComboBox* myID_ = nullptr;
  QComboBox* forum_ = nullptr;
  QCheckBox* executed_ = nullptr;
  QCheckBox* withSlash_ = nullptr;
  QCheckBox* goBill_ = nullptr;
  QCheckBox* hello_ = nullptr;
  QLabel* passLabel_ = nullptr;
  QLineEdit* pass_ = nullptr;
  QCheckBox* goScramble_ = nullptr;
  QLineEdit* scrambleCode_ = nullptr;
  QCheckBox* goHandle_ = nullptr;
  QLineEdit* handleName_ = nullptr;
  QCheckBox* goChannel_ = nullptr;
  QSpinBox* channelCode_ = nullptr;
  QCheckBox* userCheck_ = nullptr;
  QComboBox* userCheckList_ = nullptr;
  QCheckBox* notEnterRT_ = nullptr;
  QCheckBox* createRoom_ = nullptr;
  QLabel* roomTitleLabel_ = nullptr;
  QLineEdit* roomTitle_ = nullptr;
  QPushButton* go_ = nullptr;
  QPushButton* cancel_ = nullptr;
};

}  // namespace corvel
