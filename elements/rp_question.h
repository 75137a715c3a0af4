// The question a route point asks for a train steered by hand (dialog 90).
#pragma once
#include <cstdint>

struct DialogRecord;
struct RpRecord;
struct TrainRecord;

// Fills the descriptor (at least 10 records) for the train at the route point with the evaluated
// result; *allowed tells whether the split or the wait to be joined is offered. The record count.
int BuildRpQuestion(const TrainRecord* t, const RpRecord* r, int result, DialogRecord* d,
                    int* allowed);
// Asks the user; the result to take: 0 pass, 65535 the simulation was stopped, else the action
// word with bit 0 set (the evaluated result where the answer keeps it).
int AskRpDecision(TrainRecord* t, const RpRecord* r, int result);
