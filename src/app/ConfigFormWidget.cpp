#include "app/ConfigFormWidget.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include "app/ConfigFontPreviewWidget.h"
#include "app/CorvelApp.h"
#include "platform/QtShown.h"
#include "platform/QtText.h"
#include "views/CorvelViewWidget.h"

namespace corvel {

namespace {

// "参照...", "行の追加", "行の削除", "キャンセル", "初期値に戻す"
const char* const kBrowse = "\x8e\x51\x8f\xc6...";
const char* const kAddRow = "\x8d\x73\x82\xcc\x92\xc7\x89\xc1";
const char* const kDeleteRow = "\x8d\x73\x82\xcc\x8d\xed\x8f\x9c";
const char* const kCancel = "\x83\x4c\x83\x83\x83\x93\x83\x5a\x83\x8b";
const char* const kDefaults = "\x8f\x89\x8a\xfa\x92\x6c\x82\xc9\x96\xdf\x82\xb7";
// What a font button shows in its font: "あアAa亜 " and the face and size.
const char* const kSample = "\x82\xa0\x83\x41\x41\x61\x88\x9f ";

QString ControlName(const TConfigField& f) {
  return QtText(f.name.empty() ? f.section : f.section + "\\" + f.name);
}

QIcon Swatch(int color, const QPalette& palette) {
  QPixmap pixmap(32, 14);
  pixmap.fill(QtColorOf(color, palette));
  QPainter painter(&pixmap);
  painter.setPen(Qt::black);
  painter.drawRect(0, 0, pixmap.width() - 1, pixmap.height() - 1);
  return QIcon(pixmap);
}

// As colours are usually written, red first ("#ff0000"); the store keeps blue first.
QString HexColor(int color, const QPalette& palette) {
  return QtColorOf(color, palette).name();
}

}  // namespace

ConfigFormWidget::ConfigFormWidget(TConfigForm& form, TEventLoop& loop, QWidget* parent)
    : QDialog(parent), form_(form), loop_(loop) {
  setObjectName(QStringLiteral("ConfigForm"));
  setWindowTitle(QtText(form.Caption()));
  auto* layout = new QVBoxLayout(this);
  tabs_ = new QTabWidget;
  tabs_->setObjectName(QStringLiteral("Pages"));
  layout->addWidget(tabs_);
  for (int p = 0; p < static_cast<int>(form.Pages().size()); ++p) {
    auto* page = new QWidget;
    auto* fields = new QFormLayout(page);
    controls_.emplace_back();
    for (int f = 0; f < static_cast<int>(form.Pages()[p].fields.size()); ++f) {
      const TConfigField& field = form.Field(p, f);
      QWidget* control = Build(p, f);
      control->setObjectName(ControlName(field));
      controls_.back().push_back(control);
      if (field.kind == TConfigKind::Bool)
        fields->addRow(control);
      else if (field.kind == TConfigKind::Table) {
        fields->addRow(new QLabel(QtText(field.caption)));
        fields->addRow(control);
      } else
        fields->addRow(QtText(field.caption), control);
    }
    tabs_->addTab(page, QtText(form.Pages()[p].caption));
  }
  tabs_->tabBar()->setVisible(form.Pages().size() > 1);
  // Every page's tab in sight, without scroll arrows.
  if (form.Pages().size() > 1) tabs_->setMinimumWidth(tabs_->tabBar()->sizeHint().width() + 16);

  auto* buttons = new QDialogButtonBox;
  QPushButton* ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
  ok->setObjectName(QStringLiteral("OK"));
  ok->setDefault(true);
  buttons->addButton(QtText(kCancel), QDialogButtonBox::RejectRole)
      ->setObjectName(QStringLiteral("Cancel"));
  QPushButton* defaults = buttons->addButton(QtText(kDefaults), QDialogButtonBox::ResetRole);
  defaults->setObjectName(QStringLiteral("Defaults"));
  connect(buttons, &QDialogButtonBox::accepted, this, &ConfigFormWidget::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &ConfigFormWidget::reject);
  connect(defaults, &QPushButton::clicked, this,
          [this] { Forward([&] { form_.RestoreDefaults(tabs_->currentIndex()); }); });
  layout->addWidget(buttons);

  changed_ = TScopedConnection(form.OnChanged, [this] { Sync(); });
  visible_ =
      TScopedConnection(form.OnVisibleChanged, [this] { FollowShown(*this, form_.Visible()); });
  Sync();
  FollowShown(*this, form_.Visible());
}

ConfigFormWidget::~ConfigFormWidget() = default;

void ConfigFormWidget::AddBelowPages(QWidget* part) {
  auto* column = static_cast<QVBoxLayout*>(layout());
  column->insertWidget(column->indexOf(tabs_) + 1, part);
}

void ConfigFormWidget::Forward(const std::function<void()>& work) {
  if (!syncing_) loop_.Guard(work);
}

void ConfigFormWidget::accept() {
  Forward([&] { form_.Ok(); });
}

void ConfigFormWidget::reject() {
  Forward([&] { form_.Cancel(); });
}

QWidget* ConfigFormWidget::Build(int page, int field) {
  const TConfigField& f = form_.Field(page, field);
  auto set = [this, page, field](TConfigValue v) {
    Forward([&] {
      if (!form_.SetValue(page, field, std::move(v))) Sync();  // refused: show the value kept
    });
  };
  switch (f.kind) {
    case TConfigKind::Bool: {
      auto* box = new QCheckBox(QtText(f.caption));
      connect(box, &QCheckBox::toggled, this, [set](bool on) { set(on); });
      return box;
    }
    case TConfigKind::Integer: {
      auto* spin = new QSpinBox;
      spin->setRange(f.min, f.max);
      connect(spin, &QSpinBox::valueChanged, this, [set](int n) { set(n); });
      return spin;
    }
    case TConfigKind::Choice: {
      auto* combo = new QComboBox;
      for (const std::string& c : f.choices) combo->addItem(QtText(c));
      connect(combo, &QComboBox::currentIndexChanged, this, [set](int n) {
        if (n >= 0) set(n);
      });
      return combo;
    }
    case TConfigKind::Text: {
      auto* edit = new QLineEdit;
      connect(edit, &QLineEdit::textEdited, this,
              [set](const QString& text) { set(SjisText(text)); });
      return edit;
    }
    case TConfigKind::Folder:
    case TConfigKind::File: {
      auto* box = new QWidget;
      auto* row = new QHBoxLayout(box);
      row->setContentsMargins(0, 0, 0, 0);
      auto* edit = new QLineEdit;
      edit->setMinimumWidth(240);
      auto* browse = new QPushButton(QtText(kBrowse));
      browse->setObjectName(QStringLiteral("Browse"));
      row->addWidget(edit, 1);
      row->addWidget(browse);
      connect(edit, &QLineEdit::textEdited, this,
              [set](const QString& text) { set(SjisText(text)); });
      connect(browse, &QPushButton::clicked, this,
              [this, page, field] { Forward([&] { form_.Browse(page, field); }); });
      return box;
    }
    case TConfigKind::Color:
    case TConfigKind::Font: {
      auto* button = new QPushButton;
      connect(button, &QPushButton::clicked, this,
              [this, page, field] { Forward([&] { form_.Browse(page, field); }); });
      return button;
    }
    case TConfigKind::Table:
      return BuildTable(page, field);
  }
  return new QWidget;
}

QWidget* ConfigFormWidget::BuildTable(int page, int field) {
  const TConfigField& f = form_.Field(page, field);
  auto* box = new QWidget;
  auto* layout = new QVBoxLayout(box);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* table = new QTableWidget(0, static_cast<int>(f.columns.size()));
  table->setObjectName(QStringLiteral("Rows"));
  QStringList titles;
  for (const TConfigColumn& c : f.columns) titles << QtText(c.caption);
  table->setHorizontalHeaderLabels(titles);
  table->horizontalHeader()->setStretchLastSection(true);
  table->horizontalHeader()->setMinimumSectionSize(80);
  table->setMinimumSize(f.columns.size() > 1 ? 520 : 360, 160);
  layout->addWidget(table);
  auto commit = [this, table, page, field] {
    Forward([&] {
      if (!form_.SetValue(page, field, RowsOf(*table, form_.Field(page, field)))) Sync();
    });
  };
  connect(table, &QTableWidget::itemChanged, this, [commit] { commit(); });
  auto* buttons = new QHBoxLayout;
  if (f.fixedRows == 0) {
    auto* add = new QPushButton(QtText(kAddRow));
    add->setObjectName(QStringLiteral("AddRow"));
    auto* remove = new QPushButton(QtText(kDeleteRow));
    remove->setObjectName(QStringLiteral("DeleteRow"));
    buttons->addWidget(add);
    buttons->addWidget(remove);
    connect(add, &QPushButton::clicked, this, [this, page, field] {
      Forward([&] {
        const TConfigField& f = form_.Field(page, field);
        TConfigRows rows = std::get<TConfigRows>(form_.Value(page, field));
        std::vector<std::string> row;
        for (const TConfigColumn& c : f.columns)
          row.push_back(c.kind == TConfigKind::Text || c.kind == TConfigKind::File ? "" : "0");
        rows.push_back(std::move(row));
        form_.SetValue(page, field, std::move(rows));
      });
    });
    connect(remove, &QPushButton::clicked, this, [this, table, page, field] {
      Forward([&] {
        TConfigRows rows = std::get<TConfigRows>(form_.Value(page, field));
        const int row = table->currentRow();
        if (row < 0 || row >= static_cast<int>(rows.size())) return;
        rows.erase(rows.begin() + row);
        form_.SetValue(page, field, std::move(rows));
      });
    });
  }
  // A file column: "参照..." picks the file of the selected row.
  for (int c = 0; c < static_cast<int>(f.columns.size()); ++c) {
    if (f.columns[c].kind != TConfigKind::File) continue;
    auto* browse = new QPushButton(QtText(kBrowse));
    browse->setObjectName(QStringLiteral("Browse"));
    buttons->addWidget(browse);
    connect(browse, &QPushButton::clicked, this, [this, table, page, field, c] {
      Forward([&] { form_.BrowseCell(page, field, table->currentRow(), c); });
    });
    break;
  }
  buttons->addStretch();
  if (buttons->count() > 1)
    layout->addLayout(buttons);
  else
    delete buttons;
  return box;
}

TConfigRows ConfigFormWidget::RowsOf(const QTableWidget& table, const TConfigField& f) const {
  TConfigRows rows;
  for (int r = 0; r < table.rowCount(); ++r) {
    std::vector<std::string> row;
    for (int c = 0; c < static_cast<int>(f.columns.size()); ++c) {
      const QTableWidgetItem* item = table.item(r, c);
      if (f.columns[c].kind == TConfigKind::Bool) {
        row.push_back(item && item->checkState() == Qt::Checked ? "1" : "0");
      } else if (f.columns[c].kind == TConfigKind::Choice) {
        const auto* combo = qobject_cast<const QComboBox*>(table.cellWidget(r, c));
        row.push_back(std::to_string(combo ? std::max(0, combo->currentIndex()) : 0));
      } else {
        row.push_back(item ? SjisText(item->text()) : std::string());
      }
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

void ConfigFormWidget::SyncTable(QTableWidget& table, int page, int field) {
  const TConfigField& f = form_.Field(page, field);
  const TConfigRows& rows = std::get<TConfigRows>(form_.Value(page, field));
  table.setRowCount(static_cast<int>(rows.size()));
  for (int r = 0; r < static_cast<int>(rows.size()); ++r)
    for (int c = 0; c < static_cast<int>(f.columns.size()); ++c) {
      const TConfigColumn& column = f.columns[c];
      const std::string& cell = rows[r][c];
      if (column.kind == TConfigKind::Choice) {
        auto* combo = qobject_cast<QComboBox*>(table.cellWidget(r, c));
        if (!combo) {
          combo = new QComboBox;
          for (const std::string& choice : column.choices) combo->addItem(QtText(choice));
          table.setCellWidget(r, c, combo);
          connect(combo, &QComboBox::currentIndexChanged, this, [this, &table, page, field] {
            Forward([&] { form_.SetValue(page, field, RowsOf(table, form_.Field(page, field))); });
          });
        }
        combo->setCurrentIndex(std::atoi(cell.c_str()));
        continue;
      }
      auto* item = new QTableWidgetItem;
      if (column.kind == TConfigKind::Bool) {
        item->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        item->setCheckState(cell == "1" ? Qt::Checked : Qt::Unchecked);
      } else {
        item->setText(QtText(cell));
      }
      table.setItem(r, c, item);
    }
}

void ConfigFormWidget::Sync() {
  syncing_ = true;
  for (int p = 0; p < static_cast<int>(controls_.size()); ++p)
    for (int f = 0; f < static_cast<int>(controls_[p].size()); ++f) {
      const TConfigField& field = form_.Field(p, f);
      const TConfigValue& value = form_.Value(p, f);
      QWidget* control = controls_[p][f];
      switch (field.kind) {
        case TConfigKind::Bool:
          static_cast<QCheckBox*>(control)->setChecked(std::get<bool>(value));
          break;
        case TConfigKind::Integer:
          static_cast<QSpinBox*>(control)->setValue(std::get<int>(value));
          break;
        case TConfigKind::Choice:
          static_cast<QComboBox*>(control)->setCurrentIndex(std::get<int>(value));
          break;
        case TConfigKind::Text:
          ShowText(static_cast<QLineEdit*>(control), std::get<std::string>(value));
          break;
        case TConfigKind::Folder:
        case TConfigKind::File:
          ShowText(control->findChild<QLineEdit*>(), std::get<std::string>(value));
          break;
        case TConfigKind::Color: {
          auto* button = static_cast<QPushButton*>(control);
          const int color = std::get<int>(value);
          button->setIcon(Swatch(color, palette()));
          button->setText(HexColor(color, palette()));
          break;
        }
        case TConfigKind::Font: {
          auto* button = static_cast<QPushButton*>(control);
          const TFontSpec& font = std::get<TFontSpec>(value);
          button->setFont(QtFontOf(font));
          QPalette colours = button->palette();
          colours.setColor(QPalette::ButtonText, QtColorOf(font.color, palette()));
          button->setPalette(colours);
          button->setText(QtText(kSample + font.name + " " + std::to_string(font.size)));
          break;
        }
        case TConfigKind::Table:
          SyncTable(*control->findChild<QTableWidget*>(), p, f);
          break;
      }
    }
  syncing_ = false;
}

ConfigWindows::ConfigWindows(TCorvelApp& app, TEventLoop& loop, QWidget* parent)
    : app_(app), dialogs_(app), loop_(loop), parent_(parent) {
  created_ = TScopedConnection(dialogs_.OnCreated, [this](TConfigForm& form) {
    auto widget = std::make_unique<ConfigFormWidget>(form, loop_, parent_);
    if (&form == dialogs_.Built("ConfigFont"))
      widget->AddBelowPages(new ConfigFontPreviewWidget(form, *widget->Tabs(), loop_, app_.Ui(),
                                                        app_.Terminal().PaintGuard()));
    widgets_.push_back(std::move(widget));
  });
}

ConfigWindows::~ConfigWindows() {
  widgets_.clear();
}

ConfigFormWidget* ConfigWindows::Widget(const std::string& menuItem) {
  TConfigForm* form = nullptr;
  for (const TConfigDialogSpec& spec : TConfigDialogs::Specs())
    if (menuItem == spec.menuItem) form = dialogs_.Built(menuItem);
  if (!form) return nullptr;
  for (const auto& w : widgets_)
    if (&w->Form() == form) return w.get();
  return nullptr;
}

}  // namespace corvel
