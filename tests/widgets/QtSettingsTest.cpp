#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include "platform/qt/QtPlatform.h"

using namespace tl;

// Open saves the recent files (six keys) and the open dialog's folder and
// filter: the settings file is written once, when the command is over.
TEST(QtSettings, TheSettingsOneCommandSavesGoInOneWrite) {
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, home.path());
    const std::string app = "TesselinkSettingsTest";
    const QString file = home.path() + "/" + QString::fromStdString(app) + "/" + QString::fromStdString(app) + ".ini";
    {
        QtPlatform platform;
        for (int i = 0; i < 6; ++i) platform.saveSetting(app, "RecentFiles", std::to_string(i), "/icons/" + std::to_string(i));
        platform.saveSetting(app, "ComDiaSettings", "cdOpenDirSetting", "/icons/");
        platform.saveSetting(app, "ComDiaSettings", "cdOpenIndexSetting", "2");
        EXPECT_FALSE(QFile::exists(file));  // nothing written during the command
        EXPECT_EQ(platform.getSetting(app, "RecentFiles", "5", ""), "/icons/5");  // reads see the saves at once

        QCoreApplication::processEvents();  // back in the event loop: the command is over
        ASSERT_TRUE(QFile::exists(file));
        QSettings written(file, QSettings::IniFormat);
        EXPECT_EQ(written.value("RecentFiles/0").toString(), "/icons/0");
        EXPECT_EQ(written.value("RecentFiles/5").toString(), "/icons/5");
        EXPECT_EQ(written.value("ComDiaSettings/cdOpenIndexSetting").toString(), "2");

        // A save the event loop has not seen yet is written when the program ends.
        platform.saveSetting(app, "ComDiaSettings", "Lang", "Deutsch");
    }
    QSettings afterEnd(file, QSettings::IniFormat);
    EXPECT_EQ(afterEnd.value("ComDiaSettings/Lang").toString(), "Deutsch");
}
