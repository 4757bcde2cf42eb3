// Keeping the sound output at the pace of real time when the sound server goes away.
#pragma once

// Watches the default mixer, once samples are reserved on it.
void pace_default_voice();
// True once the sound output has been found dead: from then on no sound is started.
bool sound_output_lost();
