#pragma once
// Acts on a window that a job shows modally, from inside the modal loop
// that shows it: the first visible top-level window of the type, as soon as
// it is shown.
#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <functional>

template <typename Window>
void WhenShown(std::function<void(Window&)> act)
{
    auto* timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, act] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* window = dynamic_cast<Window*>(widget);
            if (window && window->isVisible()) {
                timer->stop();
                timer->deleteLater();
                act(*window);
                return;
            }
        }
    });
    timer->start();
}
