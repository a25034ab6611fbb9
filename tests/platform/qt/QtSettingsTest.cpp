#include <gtest/gtest.h>

#include <QEventLoop>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>

#include "platform/qt/QtPlatform.h"

using namespace tl;

// An Open saves the open dialog's folder and filter, yields to the event loop
// while it reads, then lists the file in the recent files (six keys); a Save
// As runs a modal dialog between its saves. The settings file is written
// once, when the main event loop has nothing left to do.
TEST(QtSettings, TheSettingsOneCommandSavesGoInOneWrite) {
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, home.path());
    const std::string app = "TesselinkSettingsTest";
    const QString file = home.path() + "/" + QString::fromStdString(app) + "/" + QString::fromStdString(app) + ".ini";
    {
        QtPlatform platform;
        QEventLoop mainLoop;
        QTimer::singleShot(0, [&] {  // the command, run by the main loop
            platform.saveSetting(app, "ComDiaSettings", "cdOpenDirSetting", "/icons/");
            platform.saveSetting(app, "ComDiaSettings", "cdOpenIndexSetting", "2");
            platform.yieldOnce();
            QEventLoop dialog;  // a modal dialog inside the command
            QTimer::singleShot(0, &dialog, &QEventLoop::quit);
            dialog.exec();
            for (int i = 0; i < 6; ++i)
                platform.saveSetting(app, "RecentFiles", std::to_string(i), "/icons/" + std::to_string(i));
            EXPECT_FALSE(QFile::exists(file));  // nothing written during the command
            EXPECT_EQ(platform.getSetting(app, "RecentFiles", "5", ""), "/icons/5");  // reads see the saves
            QTimer::singleShot(0, &mainLoop, [&] {
                EXPECT_TRUE(QFile::exists(file));  // the main loop went idle in between
                mainLoop.quit();
            });
        });
        mainLoop.exec();
        QSettings written(file, QSettings::IniFormat);
        EXPECT_EQ(written.value("ComDiaSettings/cdOpenIndexSetting").toString(), "2");
        EXPECT_EQ(written.value("RecentFiles/0").toString(), "/icons/0");
        EXPECT_EQ(written.value("RecentFiles/5").toString(), "/icons/5");

        // A save the main loop has not seen idle yet is written when the program ends.
        platform.saveSetting(app, "ComDiaSettings", "Lang", "Deutsch");
    }
    QSettings afterEnd(file, QSettings::IniFormat);
    EXPECT_EQ(afterEnd.value("ComDiaSettings/Lang").toString(), "Deutsch");
}
