/*
 * Divides with floor, then rounds half to even by comparing twice the remainder with den.
 */
#include "grading/Credit.h"

qint64 roundHalfEven(qint64 num, qint64 den) {
    Q_ASSERT(den > 0);
    qint64 q = num / den;
    qint64 r = num % den;
    if (r < 0) {  // floor division
        r += den;
        --q;
    }
    const qint64 twice = 2 * r;
    if (twice > den || (twice == den && (q % 2 != 0))) ++q;
    return q;
}
