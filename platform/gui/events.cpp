// The one event queue, the calls that take events from it, and the timers.
#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <deque>

#include "platform/gui/internal.h"

namespace {

struct Event {
  int id = 0;
  Gadget* source = nullptr;
  int data = 0;
  Timer* timer = nullptr;  // for ticks: which timer raised it
};

std::deque<Event>& Queue() {
  static std::deque<Event> queue;
  return queue;
}

Event& Current() {
  static Event current;
  return current;
}

int TakeEvent() {
  if (Queue().empty()) {
    Current() = Event{};
    return 0;
  }
  Current() = Queue().front();
  Queue().pop_front();
  return Current().id;
}

}  // namespace

struct Timer {
  QTimer* qt = nullptr;
  int ticks = 0;
};

void PushEvent(int id, Gadget* source, int data) { Queue().push_back(Event{id, source, data, nullptr}); }

void ForgetEventSource(Gadget* g) {
  auto& q = Queue();
  q.erase(std::remove_if(q.begin(), q.end(), [g](const Event& e) { return e.source == g; }), q.end());
  if (Current().source == g) Current().source = nullptr;
}

int WaitEvent() {
  while (Queue().empty()) QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
  return TakeEvent();
}

int PollEvent() {
  QCoreApplication::processEvents(QEventLoop::AllEvents);
  return TakeEvent();
}

int EventID() { return Current().id; }
Gadget* EventSource() { return Current().source; }
int EventData() { return Current().data; }

void FlushEvents() {
  // Work Qt has pending may still raise events (a click being delivered); do it first.
  QCoreApplication::processEvents(QEventLoop::AllEvents);
  Queue().clear();
}

Timer* CreateTimer(double ticks_per_second) {
  auto* timer = new Timer;
  timer->qt = new QTimer;
  timer->qt->setTimerType(Qt::PreciseTimer);
  double ms = ticks_per_second > 0 ? 1000.0 / ticks_per_second : 1000.0;
  timer->qt->setInterval(std::max(1, static_cast<int>(std::lround(ms))));
  QObject::connect(timer->qt, &QTimer::timeout, timer->qt, [timer] {
    ++timer->ticks;
    // A slow program must not drown in ticks: one waiting is enough.
    auto& q = Queue();
    bool waiting = std::any_of(q.begin(), q.end(), [timer](const Event& e) { return e.timer == timer; });
    if (!waiting) q.push_back(Event{EVENT_TIMERTICK, nullptr, timer->ticks, timer});
  });
  timer->qt->start();
  return timer;
}

void FreeTimer(Timer* timer) {
  if (!timer) return;
  timer->qt->stop();
  delete timer->qt;
  auto& q = Queue();
  q.erase(std::remove_if(q.begin(), q.end(), [timer](const Event& e) { return e.timer == timer; }), q.end());
  delete timer;
}
