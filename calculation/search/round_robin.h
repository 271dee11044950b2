#pragma once
// round_robin: the largest integer that the values can't pay (-1 when they pay
// every integer from 0 up), by Böcker and Lipták's Round Robin (2007): for each
// residue r modulo the smallest value m, the smallest payable amount
// congruent to r. Each further value a relaxes that table along the walk
// r -> r + a mod m, once around each of its cycles.
//
// Values whose steps through the table are short (within 4096 of 0 or of m)
// go first, all together: passes over the table in the order of its cells
// relax each cell from all of them at once, its sources still in the cache
// (round_robin_short_steps.inc), until they change nothing. Where every
// value's step is short once the cells are ordered by a step d (cell u for
// residue d u mod m: lists like m, m + d, m + 2d, ..., or values near half
// the table, m + d, m + d + c, ... with 2d = m + c), the passes in that order
// answer alone.
//
// The walk jumps through memory; here it runs in sweeps instead. Laid out in
// rows as long as its step forward or back, whichever is shorter, the walk
// goes down (or up) the columns, and column after column in a walk of the
// same kind over far fewer cells, each column folded into one map
// x -> min(x + add, cap). That smaller walk is solved the same way, down to one
// that fits in the cache, and the entry values come back up. Columns too many
// for the cache are read through from the cells below rather than stored, one
// level at a time. Rows of only a few cells are cut into pieces of rows swept
// side by side, so that every sweep has independent cells to work on.
// Where the table's own columns are folded, or read through as the cells of a
// walk whose columns are, its first sweep stores in each cell what the walk
// would leave it with had it entered the column with nothing, and the second
// corrects that guess only down to the first row in which no cell falls
// (below it, the walk and the guess agree): in most columns a row or two
// instead of a second pass over the table; read through, where the columns
// are long (steps near half or a third of the table leave them only two or
// three cells of the smaller walk, and most need correcting to the end).
// The runs of a sweep over a large table are shared out among threads, each
// its own columns (or pieces); the answer doesn't depend on their number.
// The table holds quotients (amount - r) / m in 32 bits, in 16 once they all
// fit (they only fall, and with many values spread out they soon do), moved
// within its own memory.
//
// The sweeps are compiled twice: for the build's baseline (SSE2 on x86) and,
// with GCC on x86, for AVX2, which runs where the processor has it.
//
// Constraints: values sorted ascending and distinct, the smallest at least 2,
// every value at most 2^31 - 1, greatest common divisor 1; threads >= 1.
// Complexity: O(k * m) cell steps in O(log m) sequential sweeps per value, and
// at most 5/3 m words of 32 bits of memory, for k values of which m is the
// smallest; up to `threads` threads for tables of 2^18 cells or more, started
// and joined within the call.

#include "calculation/common/cost.h"
#include "calculation/common/crew.h"

#include <cstddef>
#include <cstdint>
#include <span>

Cost round_robin_cost(std::span<const std::int32_t> sorted_values);

// The vector unit of the sweeps; the answer is the same on either.
enum class SweepUnit { baseline, avx2 };
// AVX2 where this build has it and the processor too, else the baseline.
SweepUnit fastest_sweep_unit();

// Asked for AVX2 where it can't run, the sweeps run on the baseline.
std::int64_t round_robin(std::span<const std::int32_t> sorted_values,
                         std::size_t threads = default_calculation_threads(), SweepUnit unit = fastest_sweep_unit());

// round_robin_below: the same, given an upper bound on the answer (that of
// some of the values, say). Every amount above the bound is payable, so each
// residue's smallest payable amount is at most bound + m and its quotient at
// most (bound + m) / m; a table that starts there instead of unreached ends
// the same wherever the true quotient is at most that, which is everywhere.
// Where that cap is below 255 (or 65535), the table and the folds take one
// byte (or two) a cell: 5/3 m bytes (or twice that), a quarter of the memory
// traffic; the short steps aren't carried together there. Otherwise it is
// round_robin.
// Constraints: as round_robin's; bound >= the answer.
Cost round_robin_below_cost(std::span<const std::int32_t> sorted_values, std::int64_t bound);
std::int64_t round_robin_below(std::span<const std::int32_t> sorted_values, std::int64_t bound,
                               std::size_t threads = default_calculation_threads(),
                               SweepUnit unit = fastest_sweep_unit());
