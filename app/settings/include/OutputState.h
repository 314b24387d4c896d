#pragma once
// What an output row of the wizard's output step shows: unfinished or
// finished from the module's integrity, NG or OK from a run's result, or
// nothing. Every output editor answers one from GetOutputState.
enum OutputState {
    OUTPUT_STATE_UNFINISHED = 0,
    OUTPUT_STATE_FINISHED = 1,
    OUTPUT_STATE_NG = 2,
    OUTPUT_STATE_OK = 3,
    OUTPUT_STATE_NONE = 4,
};
