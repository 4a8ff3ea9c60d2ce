/* Stands in for the C library's srand in a program started with LD_PRELOAD, and records each call
 * in the file that DRIFTLE_SEED_LOG names: a test can then tell that the program never seeds its
 * random generator. */
#include <stdio.h>
#include <stdlib.h>

void srand(unsigned seed) {
    const char* path = getenv("DRIFTLE_SEED_LOG");
    FILE* log = path ? fopen(path, "a") : NULL;
    if (log) {
        fprintf(log, "srand(%u)\n", seed);
        fclose(log);
    }
}
