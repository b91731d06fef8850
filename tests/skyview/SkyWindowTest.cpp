// The sky viewer's window, offscreen: it opens on a damaged sky.ini, its
// controls move the time and the place, and it saves where it was.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QEventLoop>
#include <QImage>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>
#include <filesystem>

#include "platform/ProgramFolder.h"
#include "sky/SkyArguments.h"
#include "skyview/SkyWidget.h"
#include "skyview/SkyWindow.h"
#include "tests/support/OffscreenApplication.h"
#include "tests/support/TempFolder.h"

namespace {

void Wait(int ms) {
  QEventLoop loop;
  QTimer::singleShot(ms, &loop, &QEventLoop::quit);
  loop.exec();
}

void Mouse(QWidget* w, QEvent::Type type, QPoint at, Qt::MouseButtons buttons) {
  QMouseEvent e(type, QPointF(at), w->mapToGlobal(QPointF(at)), Qt::LeftButton, buttons, Qt::NoModifier);
  QApplication::sendEvent(w, &e);
}

void Click(QWidget* w, QPoint at) {
  Mouse(w, QEvent::MouseButtonPress, at, Qt::LeftButton);
  Mouse(w, QEvent::MouseButtonRelease, at, Qt::NoButton);
}

// A program folder with the shipped dili.ini and the given sky.ini.
class SkyWindowTest : public testing::Test {
 protected:
  void SetUp() override {
    OffscreenApplication();
    std::filesystem::create_directories(folder_.Path() + "skydat");
    std::filesystem::copy_file(SIDERO_SOURCE_DIR "/resources/skydat/dili.ini", folder_.Path() + "skydat/dili.ini");
    ProgramFolder::SetForTesting(folder_.Path());
  }
  void TearDown() override { ProgramFolder::SetForTesting(""); }

  std::unique_ptr<SkyWindow> Open(const std::vector<std::string>& args = {"--time", "2025-01-01 20:00"}) {
    sky::SkyArguments a;
    std::string error;
    EXPECT_TRUE(sky::ParseSkyArguments(args, a, error)) << error;
    std::vector<std::string> problems;
    const sky::SkySettings settings = sky::LoadSkySettings(sky::SkySettingsPath(), &problems);
    auto w = std::make_unique<SkyWindow>(settings, sky::ResolveStart(a, settings, 2460677.0), problems);
    w->show();
    return w;
  }

  TempFolder folder_;
};

TEST_F(SkyWindowTest, OpensOnADamagedSkyIniAtBeijingAndSaysWhatWasWrong) {
  folder_.Write("skydat/sky.ini", "[place]\nlatitude=abc\nzone=77\n[view]\nmode=\x01\x02\n");
  auto w = Open();
  EXPECT_NE(w->StatusText().indexOf("zone=77"), -1) << w->StatusText().toStdString();
  EXPECT_NE(w->StatusText().indexOf("mode=??"), -1) << w->StatusText().toStdString();
  EXPECT_EQ(w->CityBox()->currentText(), QString::fromUtf8("北京"));
  EXPECT_EQ(w->LatitudeField()->text(), "39:54");
  EXPECT_EQ(w->ZoneBox()->currentIndex(), 8);
  EXPECT_EQ(w->windowTitle(), QString::fromUtf8("星空 - 北京"));
  // A sky, not a blank window: many colours in the picture.
  const QImage image = w->Sky()->RenderFrame().copy();
  ASSERT_FALSE(image.isNull());
  QSet<QRgb> colours;
  for (int y = 0; y < image.height(); y += 7)
    for (int x = 0; x < image.width(); x += 7) colours.insert(image.pixel(x, y));
  EXPECT_GT(colours.size(), 50);
  if (const QByteArray dir = qgetenv("SIDERO_GRAB_DIR"); !dir.isEmpty())
    w->grab().save(QString::fromUtf8(dir) + "/sky-window.png");
}

TEST_F(SkyWindowTest, TimeControlsStepTheClockInTheZone) {
  auto w = Open();
  const auto local = [&] { return w->Clock().Local(); };
  EXPECT_EQ(local(), (sky::CivilTime{2025, 1, 1, 20, 0, 0.0}));
  w->StepButton(sky::TimeStep::Month, true)->click();
  w->StepButton(sky::TimeStep::Day, false)->click();
  w->StepButton(sky::TimeStep::Hour, true)->click();
  w->StepButton(sky::TimeStep::Minute, false)->click();
  EXPECT_EQ(local(), (sky::CivilTime{2025, 1, 31, 20, 59, 0.0}));
  EXPECT_EQ(w->DateTimeField()->dateTime().toString("yyyy-MM-dd HH:mm"), "2025-01-31 20:59");
  // Typing a date-time moves the sky; choosing a zone keeps the clock
  // reading and reads it in that zone.
  w->DateTimeField()->setDateTime(QDateTime(QDate(1985, 6, 15), QTime(8, 30), Qt::UTC));
  EXPECT_EQ(local(), (sky::CivilTime{1985, 6, 15, 8, 30, 0.0}));
  const double instant = w->Clock().JulianDate();
  w->ZoneBox()->setCurrentIndex(0);
  EXPECT_NEAR(w->Clock().JulianDate(), instant + 8.0 / 24.0, 1e-9);
  EXPECT_EQ(w->DateTimeField()->dateTime().toString("yyyy-MM-dd HH:mm"), "1985-06-15 08:30");
  EXPECT_DOUBLE_EQ(w->Snapshot().JulianDate(), w->Clock().JulianDate());
  w->ZoneBox()->setCurrentIndex(8);
  // The end of the range holds and says so.
  w->DateTimeField()->setDateTime(QDateTime(QDate(2100, 12, 31), QTime(23, 0), Qt::UTC));
  w->StepButton(sky::TimeStep::Month, true)->click();
  EXPECT_EQ(local(), (sky::CivilTime{2100, 12, 31, 23, 59, 0.0}));
  EXPECT_NE(w->StatusText().indexOf("1900–2100"), -1);
  // Play runs the clock on.
  w->StepButton(sky::TimeStep::Month, false)->click();
  const double before = w->Clock().JulianDate();
  w->PlayButton()->click();
  Wait(120);
  w->PlayButton()->click();
  EXPECT_GT(w->Clock().JulianDate(), before);
  EXPECT_EQ(w->PlayButton()->text(), QString::fromUtf8("播放"));
}

TEST_F(SkyWindowTest, PlaceControlsAndCoordinateFields) {
  auto w = Open();
  w->ProvinceBox()->setCurrentIndex(w->ProvinceBox()->findText(QString::fromUtf8("黑龙江省")));
  EXPECT_EQ(w->CityBox()->currentText(), QString::fromUtf8("哈尔滨"));
  EXPECT_EQ(w->LongitudeField()->text(), "126:39");
  EXPECT_NEAR(w->Snapshot().Place().latitude, 45.75, 1e-9);

  w->LatitudeField()->setText("95:00");
  emit w->LatitudeField()->editingFinished();
  EXPECT_NE(w->StatusText().indexOf(QString::fromUtf8("纬度 95:00 无效")), -1);
  EXPECT_EQ(w->LatitudeField()->text(), "45:45");  // the field goes back

  w->LongitudeField()->setText("122:32");
  w->LatitudeField()->setText("90:00");
  emit w->LatitudeField()->editingFinished();
  EXPECT_NEAR(w->Snapshot().Place().latitude, sky::kMaxLatitude, 1e-9);
  EXPECT_NE(w->StatusText().indexOf("89.99"), -1);
  EXPECT_EQ(w->CityBox()->currentIndex(), -1);  // a place of one's own

  w->LatitudeField()->setText("52:58");
  emit w->LatitudeField()->editingFinished();
  EXPECT_NEAR(w->Snapshot().Place().longitude, 122.0 + 32.0 / 60.0, 1e-9);

  // Closing saves the place, the zone and the view.
  w->ViewBox()->setCurrentIndex(1);
  w->close();
  std::vector<std::string> problems;
  const sky::SkySettings saved = sky::LoadSkySettings(sky::SkySettingsPath(), &problems);
  EXPECT_TRUE(problems.empty());
  EXPECT_NEAR(saved.observer.latitude, 52.0 + 58.0 / 60.0, 1e-9);
  EXPECT_EQ(saved.province, "黑龙江省");
  EXPECT_EQ(saved.view.mode, sky::ViewMode::Panorama);
}

TEST_F(SkyWindowTest, HoverAndClickDescribeWhatIsUnderThePointer) {
  auto w = Open();
  w->resize(1000, 900);
  QApplication::processEvents();
  w->Sky()->RenderFrame();
  const auto& jupiter = w->Sky()->Renderer().Bodies()[sky::kJupiter];
  ASSERT_TRUE(jupiter.drawn);
  const QPoint at(static_cast<int>(jupiter.at.x), static_cast<int>(jupiter.at.y));
  Click(w->Sky(), at);
  EXPECT_TRUE(w->InfoText().startsWith(QString::fromUtf8("木星  双子"))) << w->InfoText().toStdString();
  EXPECT_NE(w->InfoText().indexOf(QString::fromUtf8("今日 升 14:56  落 05:40")), -1) << w->InfoText().toStdString();
  // A drag turns the dome instead of clicking.
  const double azimuth = w->Sky()->View().azimuth;
  Mouse(w->Sky(), QEvent::MouseButtonPress, QPoint(700, 450), Qt::LeftButton);
  Mouse(w->Sky(), QEvent::MouseMove, QPoint(700, 600), Qt::LeftButton);
  Mouse(w->Sky(), QEvent::MouseButtonRelease, QPoint(700, 600), Qt::NoButton);
  EXPECT_NE(w->Sky()->View().azimuth, azimuth);
}

}  // namespace
