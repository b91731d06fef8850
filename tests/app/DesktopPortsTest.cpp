// The shell port's Qt adapter (a detached start, its working folder, a
// program that is not there), and which window owns the toolkit's dialogs.
#include <QElapsedTimer>
#include <QMessageBox>
#include <QThread>
#include <QTimer>

#include "WindowFixture.h"
#include "platform/qt/QtShell.h"
#include "platform/qt/QtUserDialogs.h"

TEST(QtShell, StartsAProgramDetachedInItsOwnFolder) {
  WindowApplication();
  TempFolder dir;
  // A script that says where it runs and with which arguments.
  const std::string script = dir.File("where.sh");
  dir.Write("where.sh", "#!/bin/sh\npwd > \"$1\"\n");
  std::filesystem::permissions(script, std::filesystem::perms::owner_all);
  QtShell shell;
  ASSERT_TRUE(shell.StartDetached(script, {dir.File("out.txt")}));
  QElapsedTimer waited;
  waited.start();
  // The script's line, once it is written whole.
  while (!dir.Read("out.txt").ends_with('\n') && waited.elapsed() < 10000) QThread::msleep(10);
  EXPECT_EQ(dir.Read("out.txt"), dir.Path().substr(0, dir.Path().size() - 1) + "\n");

  EXPECT_FALSE(shell.StartDetached(dir.File("no-such-program"), {}));
}

TEST(QtUserDialogs, AMessageAskedForFromAModalDialogBelongsToIt) {
  WindowApplication();
  QWidget owner;
  owner.show();
  QtUserDialogs dialogs(&owner);
  QDialog modal(&owner);
  QWidget* parentOfBox = nullptr;
  QTimer::singleShot(0, &modal, [&] {
    QTimer::singleShot(0, &modal, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      ASSERT_NE(box, nullptr);
      parentOfBox = box->parentWidget();
      box->done(QMessageBox::Ok);
    });
    dialogs.Show(Message{"完成", "", MessageIcon::None});
    modal.accept();
  });
  modal.exec();
  EXPECT_EQ(parentOfBox, &modal);
}
