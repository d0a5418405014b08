// The first-run window "初期設定" on the screen: its five panels in one stack, each control
// named as the model names it. The window shows the panel, fields and enabled states its model
// holds and hands every edit and press to the model; it closes itself when the model is done.
#pragma once

#include <QDialog>
#include <functional>

#include "app/FirstConfig.h"
#include "platform/EventLoop.h"
#include "platform/Signal.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QStackedWidget;

namespace corvel {

class FirstConfigWidget : public QDialog {
  Q_OBJECT

 public:
  FirstConfigWidget(TFirstConfigForm& form, TEventLoop& loop, QWidget* parent = nullptr);
  ~FirstConfigWidget() override;

  // The panel shown, 1 to 5.
  int ShownPanel() const;

 private:
  void Build();
  QWidget* BuildIDPanel();
  QWidget* BuildMoreIDsPanel();
  QWidget* BuildPlacePanel();
  QWidget* BuildHandlePanel();
  QWidget* BuildDonePanel();
  void Sync();
  // A user action reaches the model through the loop's guard.
  void Forward(const std::function<void()>& work);

  TFirstConfigForm& form_;
  TEventLoop& loop_;
  TScopedConnection changed_;
  bool syncing_ = false;
  int focusedPanel_ = 0;

  QLabel* steps_ = nullptr;
  QStackedWidget* stack_ = nullptr;
  QLineEdit* idEdit_ = nullptr;
  QListWidget* kakin_ = nullptr;
  QPushButton* next1_ = nullptr;
  QPushButton* cancel_ = nullptr;
  QLabel* entered_ = nullptr;
  QPushButton* yes_ = nullptr;
  QPushButton* no_ = nullptr;
  QRadioButton* cb_ = nullptr;
  QRadioButton* rt_ = nullptr;
  QComboBox* band_ = nullptr;
  QLineEdit* forum_ = nullptr;
  QPushButton* next3_ = nullptr;
  QLineEdit* handle_ = nullptr;
  QPushButton* next4_ = nullptr;
  QPushButton* finish_ = nullptr;
};

// Runs the first-run window modally (what the application's first-run notice does in the
// windowed program); true when it was completed with "完了".
bool RunFirstConfig(TFirstConfigForm& form, TEventLoop& loop, QWidget* parent = nullptr);

}  // namespace corvel
