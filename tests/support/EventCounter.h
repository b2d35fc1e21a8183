// Counts the events of one type that a widget gets:
//   EventCounter paints(label, QEvent::Paint);   label->setText(label->text());
//   QCOMPARE(paints.count, 0);
#pragma once

#include <QEvent>
#include <QObject>
#include <QWidget>

class EventCounter : public QObject {
public:
    EventCounter(QWidget* watched, QEvent::Type type) : type_(type) {
        watched->installEventFilter(this);
    }
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == type_)
            ++count;
        return false;
    }

private:
    QEvent::Type type_;
};
