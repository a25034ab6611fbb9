#pragma once
#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>

#include "fakes/ScriptedPlatform.h"
#include "editor/Editor.h"
#include "windows/main/CanvasWidget.h"
#include "windows/main/MainWindow.h"

namespace tl::test {

// A started editor in its real main window, with mouse events sent to the canvas.
struct MainWindowFixture : ::testing::Test {
    ScriptedPlatform platform;
    Editor editor{platform};
    MainWindow window{editor};
    CanvasWidget* canvas = nullptr;

    void SetUp() override {
        ASSERT_TRUE(editor.Load(""));
        canvas = window.canvas();
    }
    void send(QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held) {
        QMouseEvent e(type, QPointF(at), canvas->mapToGlobal(QPointF(at)), button, held, Qt::NoModifier);
        QApplication::sendEvent(canvas, &e);
    }
};

}  // namespace tl::test
