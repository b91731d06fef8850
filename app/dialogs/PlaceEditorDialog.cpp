#include "app/dialogs/PlaceEditorDialog.h"
#include "app/WidgetKit.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "app/dialogs/DialogFrame.h"
#include "platform/Gbk.h"
#include "platform/UserDialogs.h"

namespace {

// A short number edit with its unit on its right.
QLineEdit* NumberEdit(int maxLength, QWidget* parent) {
  auto* edit = new QLineEdit(parent);
  edit->setMaxLength(maxLength);
  edit->setAlignment(Qt::AlignRight);
  edit->setFixedWidth(edit->fontMetrics().horizontalAdvance(QStringLiteral("-1799")) + 10);
  return edit;
}

}  // namespace

PlaceEditorDialog::PlaceEditorDialog(std::string placeTablePath, UserDialogs& dialogs, QWidget* parent)
    : QDialog(parent), table_(std::move(placeTablePath)), dialogs_(dialogs) {
  setWindowTitle(Q("经纬度设置"));

  provinceBox = new QComboBox(this);
  provinceBox->setMaxVisibleItems(18);
  for (const std::string& p : PlaceTable::Provinces()) provinceBox->addItem(Q(p));
  cityBox = new QComboBox(this);
  cityBox->setMaxVisibleItems(18);
  cityBox->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  cityBox->setMinimumContentsLength(5);
  provinceBox->setMinimumWidth(cityBox->sizeHint().width());
  // Degrees take their sign: -179 west, -89 south.
  longitudeDegrees = NumberEdit(4, this);
  longitudeDegrees->setText(QStringLiteral("120"));
  longitudeMinutes = NumberEdit(2, this);
  latitudeDegrees = NumberEdit(3, this);
  latitudeMinutes = NumberEdit(2, this);
  editButton = new QPushButton(Q("修改"), this);
  deleteButton = new QPushButton(Q("删除"), this);
  newCityName = new QLineEdit(Q("市县名"), this);
  newCityName->setValidator(new GbkLengthValidator(PlaceTable::kCityNameBytes, newCityName));
  newCityName->setFixedWidth(newCityName->fontMetrics().horizontalAdvance(Q("宁夏回族县")) + 12);
  addButton = new QPushButton(Q("增加"), this);
  // Enter in an edit presses no button: each button's action is a choice.
  for (QPushButton* b : {editButton, deleteButton, addButton}) b->setAutoDefault(false);

  auto* grid = new QGridLayout;
  grid->setHorizontalSpacing(4);
  grid->addWidget(provinceBox, 0, 0);
  grid->addWidget(cityBox, 1, 0);
  grid->setColumnMinimumWidth(1, 8);
  grid->addWidget(new QLabel(Q("经度"), this), 0, 2);
  grid->addWidget(longitudeDegrees, 0, 3);
  grid->addWidget(new QLabel(Q("度"), this), 0, 4);
  grid->addWidget(longitudeMinutes, 0, 5);
  grid->addWidget(new QLabel(Q("分"), this), 0, 6);
  grid->addWidget(new QLabel(Q("纬度"), this), 1, 2);
  grid->addWidget(latitudeDegrees, 1, 3);
  grid->addWidget(new QLabel(Q("度"), this), 1, 4);
  grid->addWidget(latitudeMinutes, 1, 5);
  grid->addWidget(new QLabel(Q("分"), this), 1, 6);
  grid->setColumnMinimumWidth(7, 8);
  grid->addWidget(editButton, 0, 8, 2, 1, Qt::AlignVCenter);

  auto* addRow = new QHBoxLayout;
  addRow->addWidget(deleteButton);
  addRow->addStretch(1);
  addRow->addWidget(new QLabel(Q("新市或县名"), this));
  addRow->addWidget(newCityName);
  addRow->addWidget(addButton);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(grid);
  layout->addSpacing(4);
  layout->addLayout(addRow);

  connect(provinceBox, &QComboBox::activated, this, &PlaceEditorDialog::ChooseProvince);
  connect(cityBox, &QComboBox::activated, this, &PlaceEditorDialog::ChooseCity);
  connect(editButton, &QPushButton::clicked, this, &PlaceEditorDialog::EditCity);
  connect(deleteButton, &QPushButton::clicked, this, &PlaceEditorDialog::DeleteCity);
  connect(addButton, &QPushButton::clicked, this, &PlaceEditorDialog::AddCity);

  provinceBox->setCurrentIndex(0);
  ChooseProvince(0);

  FixDialogFrame(*this);
  CentreOnScreen(*this);
}

void PlaceEditorDialog::ChooseProvince(int index) {
  if (index < 0) return;
  cityBox->clear();
  for (const std::string& city : table_.CityNames(S(provinceBox->itemText(index)))) cityBox->addItem(Q(city));
  if (cityBox->count() == 0) return;
  cityBox->setCurrentIndex(0);
  ChooseCity(0);
}

void PlaceEditorDialog::ChooseCity(int index) {
  if (index < 0) return;
  const PlaceTable::ValueTexts texts =
      PlaceTable::SplitValue(table_.Value(S(provinceBox->currentText()), S(cityBox->itemText(index))));
  longitudeDegrees->setText(Q(texts.longitudeDegrees));
  longitudeMinutes->setText(Q(texts.longitudeMinutes));
  latitudeDegrees->setText(Q(texts.latitudeDegrees));
  latitudeMinutes->setText(Q(texts.latitudeMinutes));
}

bool PlaceEditorDialog::CheckedValue(std::string& value) {
  std::string message;
  if (PlaceTable::MakeValue(S(longitudeDegrees->text()), S(longitudeMinutes->text()), S(latitudeDegrees->text()),
                            S(latitudeMinutes->text()), value, message))
    return true;
  dialogs_.Show(Message{message, "输入错误", MessageIcon::Error});
  return false;
}

bool PlaceEditorDialog::Write(const std::string& province, const std::string& city, const std::string& value) {
  if (table_.WriteCity(province, city, value)) return true;
  dialogs_.Show(Message{table_.LastError(), "错误", MessageIcon::Error});
  return false;
}

void PlaceEditorDialog::Done() { dialogs_.Show(Message{"完成", "", MessageIcon::None}); }

void PlaceEditorDialog::EditCity() {
  if (cityBox->currentIndex() < 0) return;
  std::string value;
  if (!CheckedValue(value)) return;
  if (!Write(S(provinceBox->currentText()), S(cityBox->currentText()), value)) return;
  Done();
}

void PlaceEditorDialog::DeleteCity() {
  const int index = cityBox->currentIndex();
  if (index < 0) return;
  const std::string province = S(provinceBox->currentText());
  const std::string city = S(cityBox->currentText());
  const Message question{"确定要删除\"" + province + city + "\"吗？", "注意", MessageIcon::Warning};
  if (dialogs_.ShowMessage(question, DialogButtons::YesNo) != DialogButton::Yes) return;
  if (!table_.DeleteCity(province, city)) {
    dialogs_.Show(Message{table_.LastError(), "错误", MessageIcon::Error});
    return;
  }
  cityBox->removeItem(index);
  cityBox->setCurrentIndex(-1);
  Done();
}

void PlaceEditorDialog::AddCity() {
  const std::string city = S(newCityName->text());
  if (city.empty()) return;
  const std::string province = S(provinceBox->currentText());
  const bool existing = table_.HasCity(province, city);
  if (existing) {
    const Message question{"已有这个地方的地理数据，要覆盖吗？", "注意", MessageIcon::Warning};
    if (dialogs_.ShowMessage(question, DialogButtons::YesNo) != DialogButton::Yes) return;
  }
  std::string value;
  if (!CheckedValue(value)) return;
  if (!Write(province, city, value)) return;
  if (!existing) cityBox->addItem(Q(city));
  Done();
}
