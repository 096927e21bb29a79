#pragma once

// Seeds `rand` for the calling thread, differently even for threads that start together. Only a thread's first call
// has an effect.
void SeedRandomOncePerThread();
