// The 20 ms tick and the idle step: how elapsed time becomes simulation steps.
#include "app/tick.h"
#include "app/editwnd_layout.h"
#include "model/general_section.h"
#include "model/netfile_options.h"

// Static storage starts lastTick, accumulated and speed1Remainder at zero; HandleTick sets
// lastTick to the current count before StartupFinished is set, so the first real round does not
// count from zero.
TickState Tick;
#ifndef QUIL_VIEWER
TimerCounters TimerCount = {{0}, {0}, &AutosaveCountdown};
#else
TimerCounters TimerCount = {{0}, {0}, nullptr};  // the viewer has no autosave countdown
#endif
volatile uint32_t AnimationSwitch = 1;
volatile uint32_t OverlayPauseSwitch = 0;
uint32_t EdgeScrollState = 0;
uint32_t LastEdgeScrollTime = 0;
uint32_t StartupFinished = 0;

// While stopped this always answers 0. Running at level 20 answers 1, and so does level 2 with the
// loop option; level 1 with the loop option answers 0.
int LoopRunsSteps(int running, int level, int loopOption) {
  return running && (level >= 20 || (loopOption && level >= 2));
}

void TickAddElapsed(TickState* t, uint32_t now) {
  // A count that went back, such as after a wrap, counts as one 20 ms round.
  if (now < t->lastTick) {
    t->accumulated += 20;
  } else {
    uint32_t d = now - t->lastTick;
    t->accumulated += d > 200 ? 200 : (int32_t)d;
  }
  t->lastTick = now;
  // The cap also holds for the sum: 150 left over plus a 120 ms gap gives 270, kept as 200, so at
  // most ten rounds run.
  if (t->accumulated > 200) t->accumulated = 200;
}

int StepsPerRound(int running, int level, int tickDelay, int32_t* speed1Remainder) {
  if (!running) return 1;
  // The remainder is raised by 20 and its whole multiples of 20 are taken out: 0 becomes 20,
  // giving 1 step and leaving 0.
  if (level <= 1) {
    *speed1Remainder += 20;
    int steps = *speed1Remainder / 20;
    *speed1Remainder %= 20;
    return steps;
  }
  // At level 10 with delay 4500 the divisor is 64 and 100 / 64 gives 1 step. At level 20 with
  // delay 70 it gives 400 steps. A delay below 70 would give a divisor of 0, so it is kept at 1.
  int div = tickDelay / 70;
  if (div < 1) div = 1;
  int steps = level * level / div;
  return steps < 1 ? 1 : steps;
}

int LoopRunsStepsNow(const TickHooks* h) {
  // When a hook is absent the values are stopped, level 1 and no loop option, so the tick handler
  // runs the steps.
  return LoopRunsSteps(h->simulationRunning ? h->simulationRunning() : 0,
                       h->speedLevel ? h->speedLevel() : 1, h->loopOption ? h->loopOption() : 0);
}

int RunLoopSteps(const TickHooks* h, int (*stopWaiting)()) {
  int total = 0;
  // The condition is checked again before every step, so the loop ends as soon as the speed drops
  // or the simulation stops.
  while (LoopRunsStepsNow(h)) {
    if (h->runIdleStep) h->runIdleStep();
    total++;
    if (stopWaiting && stopWaiting()) break;
  }
  return total;
}

int HandleTick(TickState* t, const TickHooks* h) {
  // Without a count hook the elapsed time is 0, and only negative leftovers from earlier rounds
  // let steps run.
  uint32_t now = h->tickCount ? h->tickCount() : t->lastTick;
  if (!StartupFinished) {
    // Nothing runs before the start-up is complete; no time piles up meanwhile.
    t->lastTick = now;
    t->accumulated = 0;
    return 0;
  }
  // The loop owns the steps here, and lastTick is left as it was; when control comes back, the gap
  // in between is capped at 200 ms.
  if (LoopRunsStepsNow(h)) return 0;
  int running = h->simulationRunning ? h->simulationRunning() : 0;
  int level = h->speedLevel ? h->speedLevel() : 1;
  int delay = h->tickDelay ? h->tickDelay() : 4500;

  TickAddElapsed(t, now);
  int total = 0;
  while (t->accumulated > 0) {
    // Each pass spends 20 ms. Sixty ms makes three passes, and 15 ms makes one pass that carries
    // -5 into the next tick.
    t->accumulated -= 20;
    if (h->modalOpen && h->modalOpen()) return total;  // these 20 ms are spent
    int steps = StepsPerRound(running, level, delay, &t->speed1Remainder);
    for (int i = 1; i <= steps; i++) {
      if (h->runIdleStep) h->runIdleStep();
      total++;
      // Input is checked after every fifth step. When it has come, the unspent time is dropped so
      // that no backlog builds up.
      if (i % 5 == 0 && h->inputArrived && h->inputArrived()) {
        t->accumulated = 0;
        return total;
      }
    }
  }
  return total;
}

void RaiseTimerCounter(std::atomic<uint32_t>* counter) {
  counter->fetch_add(1, std::memory_order_relaxed);
}

void RunIdleStepWith(TimerCounters* c, const IdleHooks* h, uint32_t edgeScrollState) {
  if (h->simulationRunning && h->simulationRunning() && h->advanceClock) h->advanceClock();
  // exchange reads and clears the counter in one step, so any number of raises since the last look
  // gives one call.
  if (c->anim55.exchange(0, std::memory_order_relaxed)) {
    if (h->stepAnimations) h->stepAnimations();
  }
  if (c->elem165.exchange(0, std::memory_order_relaxed)) {
    if (h->countDownTimerElements) h->countDownTimerElements();
  }
  // An autosave runs once the countdown is below 1, and never while a dialog or menu is modal.
  if (c->autosaveCountdown && GetAutosaveCountdown(c->autosaveCountdown) < 1 &&
      !(h->modalOpen && h->modalOpen()) && h->autosaveStep)
    h->autosaveStep();
  if (h->followMode && h->followMode() && h->followSelectedTrain && h->followSelectedTrain() == 1 &&
      h->releaseFrameSemaphore)
    h->releaseFrameSemaphore();
  if (edgeScrollState && h->edgeScrollStep) h->edgeScrollStep(edgeScrollState);
}

int EdgeScrollDue(uint32_t state, uint32_t now, uint32_t* lastTime, uint32_t interval, int* dx,
                  int* dy) {
  // The subtraction is unsigned, so a count wrap still gives the true gap: a lastTime of
  // 0xFFFFFFF0 and a now of 0x10 give 32.
  if (!state || now - *lastTime < interval) return 0;
  *lastTime = now;
  EdgeScrollDelta(state, dx, dy);
  return 1;
}
