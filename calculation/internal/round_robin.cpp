#include "calculation/internal/round_robin.h"

#include <algorithm>
#include <array>
#include <deque>
#include <memory>
#include <numeric>
#include <vector>

namespace {

// Above every reached quotient (those stay below the largest value, < 2^31 - 1),
// and small enough that a value plus a cost never leaves 32 bits.
constexpr std::uint32_t unreached = 0x7FFFFFFF;

// What a cell, or a run of cells, does to the value x the walk brings in:
// x -> min(x + add, cap), with add saturated at `unreached`.
std::uint32_t step(std::uint32_t x, std::uint32_t add, std::uint32_t cap)
{
    return std::min(x + add, cap);
}

// The two row operations of a sweep, over `count` cells side by side, each
// cell i on a run of its own (adds[i], caps[i]) or with a value values[i]
// walking through it. Kept free of aliasing so that they vectorise.

// Appends each cell to its run.
template <typename Adds>
void extend_runs(std::size_t count, Adds add, const std::uint32_t* __restrict cap,
                 std::uint32_t* __restrict adds, std::uint32_t* __restrict caps)
{
    for (std::size_t i = 0; i < count; ++i) {
        adds[i] = std::min(adds[i] + add(i), unreached);
        caps[i] = step(caps[i], add(i), cap[i]);
    }
}

// Moves each value through its cell; the cell keeps what it leaves with.
void settle_to_leaving(std::size_t count, std::uint32_t add, std::uint32_t* __restrict cells,
                       std::uint32_t* __restrict values)
{
    for (std::size_t i = 0; i < count; ++i)
        values[i] = cells[i] = step(values[i], add, cells[i]);
}

// Moves each value through its cell; the cell keeps what it enters with.
void settle_to_entering(std::size_t count, const std::uint32_t* __restrict add, std::uint32_t* __restrict cells,
                        std::uint32_t* __restrict values)
{
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint32_t in = values[i];
        values[i] = step(in, add[i], cells[i]);
        cells[i] = in;
    }
}

// Cells of the residue table for one value a = quotient * m + stride: entering
// residue r costs `quotient`, one more where the walk wrapped past m (r < stride).
// Settling stores the value the walk leaves the cell with.
struct TableCells {
    std::uint32_t* table;
    std::uint32_t quotient;
    std::size_t stride;

    std::uint32_t add(std::size_t r) const { return quotient + (r < stride ? 1u : 0u); }
    std::uint32_t cap(std::size_t r) const { return table[r]; }
    void settle(std::size_t r, std::uint32_t, std::uint32_t leaving) { table[r] = leaving; }

    // The cells [start, start + count) split into the wrapped ones and the rest,
    // each a stretch of one cost.
    template <typename Stretch>
    void by_cost(std::size_t start, std::size_t count, Stretch stretch) const
    {
        const std::size_t wrapped = start < stride ? std::min(count, stride - start) : 0;
        stretch(start, wrapped, quotient + 1);
        stretch(start + wrapped, count - wrapped, quotient);
    }
    void extend(std::size_t start, std::size_t count, std::uint32_t* adds, std::uint32_t* caps) const
    {
        by_cost(start, count, [&](std::size_t from, std::size_t n, std::uint32_t add) {
            const std::size_t lane = from - start;
            extend_runs(n, [add](std::size_t) { return add; }, table + from, adds + lane, caps + lane);
        });
    }
    void settle_row(std::size_t start, std::size_t count, std::uint32_t* values)
    {
        by_cost(start, count, [&](std::size_t from, std::size_t n, std::uint32_t add) {
            settle_to_leaving(n, add, table + from, values + (from - start));
        });
    }
};

// Cells of a folded walk, each a whole column of the walk below. Settling
// stores the value the walk enters the column with in place of its cap, which
// no longer counts once the walk has passed.
struct ColumnCells {
    explicit ColumnCells(std::size_t capacity)
        : capacity(capacity), adds(std::make_unique_for_overwrite<std::uint32_t[]>(capacity)),
          caps(std::make_unique_for_overwrite<std::uint32_t[]>(capacity))
    {
    }

    std::uint32_t add(std::size_t c) const { return adds[c]; }
    std::uint32_t cap(std::size_t c) const { return caps[c]; }
    void settle(std::size_t c, std::uint32_t in, std::uint32_t) { caps[c] = in; }
    std::uint32_t* entering() { return caps.get(); }

    void extend(std::size_t start, std::size_t count, std::uint32_t* run_adds, std::uint32_t* run_caps) const
    {
        const std::uint32_t* add = adds.get() + start;
        extend_runs(count, [add](std::size_t i) { return add[i]; }, caps.get() + start, run_adds, run_caps);
    }
    void settle_row(std::size_t start, std::size_t count, std::uint32_t* values)
    {
        settle_to_entering(count, adds.get() + start, caps.get() + start, values);
    }

    std::size_t capacity;
    std::unique_ptr<std::uint32_t[]> adds, caps;
};

// The stored folds, one per depth, each as large as the largest it has
// needed so far, kept from one value to the next.
struct Folds {
    std::deque<ColumnCells> depths; // growing it keeps references valid

    ColumnCells& at(std::size_t depth, std::size_t width)
    {
        while (depths.size() <= depth)
            depths.emplace_back(0);
        if (depths[depth].capacity < width)
            depths[depth] = ColumnCells(width);
        return depths[depth];
    }
};

// Cells whose runs, or whose walk, stay in the processor's cache.
constexpr std::size_t cache_cells = std::size_t{1} << 15;
// Runs a sweep keeps side by side at the least, so that each row gives the
// processor enough independent work.
constexpr std::size_t least_runs = 16;

// Walks c -> c + stride mod n around every cycle, starting from nothing;
// the second round meets every cell with its final value.
template <typename Cells>
void walk_directly(Cells& cells, std::size_t n, std::size_t stride)
{
    const std::size_t cycles = std::gcd(n, stride);
    const std::size_t length = n / cycles;
    for (std::size_t start = 0; start < cycles; ++start) {
        std::uint32_t x = unreached;
        std::size_t c = start;
        for (std::size_t i = 0; i < length; ++i) {
            x = step(x, cells.add(c), cells.cap(c));
            c = c + stride < n ? c + stride : c + stride - n;
        }
        for (std::size_t i = 0; i < length; ++i) {
            const std::uint32_t leaving = step(x, cells.add(c), cells.cap(c));
            cells.settle(c, x, leaving);
            x = leaving;
            c = c + stride < n ? c + stride : c + stride - n;
        }
    }
}

// The cells of a walk laid out in rows of `width`, visited column by column in
// blocks that stay in the cache, each column in the order of the walk: down
// the rows when `downward`, else up. Rows shorter than `least_runs` split
// each column into `pieces` runs of consecutive rows, visited side by side;
// run (piece p, column c) is number p * width + c.
struct Sweep {
    std::size_t n, width;
    bool downward;
    std::size_t pieces;

    Sweep(std::size_t n, std::size_t stride)
        : n(n), width(std::min(stride, n - stride)), downward(stride <= n - stride),
          pieces(std::min(n / width + 1, (least_runs + width - 1) / width))
    {
    }

    // Calls op(start, count) for the stretch of columns [first, first + count)
    // in each row, in the order of the walk.
    template <typename Op>
    void along_columns(std::size_t first, std::size_t count, Op op) const
    {
        const std::size_t full_rows = n / width, rest = n % width;
        for (std::size_t k = 0; k <= full_rows; ++k) {
            const std::size_t row = downward ? k : full_rows - k;
            const std::size_t in_row = row < full_rows ? count : first < rest ? std::min(count, rest - first) : 0;
            if (in_row > 0)
                op(row * width + first, in_row);
        }
    }

    // Calls begin(first, last) before each block of columns, and
    // visit(start, count, run) for each stretch of a row in it.
    template <typename Begin, typename Visit>
    void run(Begin begin, Visit visit) const
    {
        const std::size_t full_rows = n / width, rest = n % width;
        const std::size_t piece_rows = (full_rows + pieces) / pieces; // rows per piece, rounded up
        for (std::size_t first = 0; first < width; first += cache_cells) {
            const std::size_t last = std::min(first + cache_cells, width);
            begin(first, last);
            for (std::size_t i = 0; i < piece_rows; ++i) {
                for (std::size_t p = 0, k = i; p < pieces && k <= full_rows; ++p, k += piece_rows) {
                    const std::size_t row = downward ? k : full_rows - k;
                    const std::size_t end = std::min(last, row < full_rows ? width : rest);
                    if (first < end)
                        visit(row * width + first, end - first, p * width + first);
                }
            }
        }
    }
};

// The columns of a walk, read through from its cells instead of folded and
// stored: a sweep over them costs the same reads of the cells below, and
// storing them would cost writing and reading them again.
template <typename Below>
struct ColumnView {
    Below& below;
    const Sweep& rows;

    void extend(std::size_t start, std::size_t count, std::uint32_t* run_adds, std::uint32_t* run_caps) const
    {
        rows.along_columns(start, count,
                          [&](std::size_t from, std::size_t n) { below.extend(from, n, run_adds, run_caps); });
    }
    void settle_row(std::size_t start, std::size_t count, std::uint32_t* values)
    {
        rows.along_columns(start, count, [&](std::size_t from, std::size_t n) { below.settle_row(from, n, values); });
    }
};

template <typename Cells>
constexpr bool is_view = false;
template <typename Below>
constexpr bool is_view<ColumnView<Below>> = true;

// Settles every cell of the walk c -> c + stride mod n (0 <= stride < n).
template <typename Cells>
void settle_walk(Cells& cells, std::size_t n, std::size_t stride, Folds& folds, std::size_t depth)
{
    if (stride == 0) {
        // Each cell is a cycle of its own: the walk enters it with its cap.
        std::array<std::uint32_t, least_runs> adds, caps;
        for (std::size_t first = 0; first < n; first += least_runs) {
            const std::size_t count = std::min(least_runs, n - first);
            std::fill_n(adds.begin(), count, 0);
            std::fill_n(caps.begin(), count, unreached);
            cells.extend(first, count, adds.data(), caps.data());
            cells.settle_row(first, count, caps.data());
        }
        return;
    }
    if constexpr (!is_view<Cells>) { // a view has more cells than that
        if (n <= cache_cells) {
            walk_directly(cells, n, stride);
            return;
        }
    }
    // The walk goes down (or up) each column, and from a column's end to the
    // start of the column `rest` to the left (or right) of it: that walk over
    // the columns, each folded into one map, is settled first.
    const Sweep sweep(n, stride);
    const std::size_t width = sweep.width, rest = n % width;
    const std::size_t column_stride = sweep.downward ? (width - rest) % width : rest;
    // Columns too many to walk directly are read through. A view's own columns
    // are folded and stored: reading through them too would sweep all the
    // cells below once more.
    if constexpr (!is_view<Cells>) {
        if (width > cache_cells) {
            ColumnView<Cells> columns{cells, sweep};
            settle_walk(columns, width, column_stride, folds, depth + 1);
            return;
        }
    }
    ColumnCells& columns = folds.at(depth, width);

    // Whole columns are runs of their own; pieces of short ones sit beside them.
    // Once the walk over the columns is settled, each run's caps hold the
    // values the walk enters it with, as with stored folds.
    std::array<std::uint32_t, 2 * least_runs> piece_adds, piece_caps;
    const bool pieced = sweep.pieces > 1;
    std::uint32_t* run_adds = pieced ? piece_adds.data() : columns.adds.get();
    std::uint32_t* run_caps = pieced ? piece_caps.data() : columns.caps.get();

    sweep.run(
        [&](std::size_t first, std::size_t last) {
            for (std::size_t p = 0; p < sweep.pieces; ++p) {
                std::fill(run_adds + p * width + first, run_adds + p * width + last, 0);
                std::fill(run_caps + p * width + first, run_caps + p * width + last, unreached);
            }
        },
        [&](std::size_t start, std::size_t count, std::size_t run) {
            cells.extend(start, count, run_adds + run, run_caps + run);
        });
    if (pieced) {
        // A column is its pieces, one after the other.
        std::fill_n(columns.adds.get(), width, 0);
        std::fill_n(columns.caps.get(), width, unreached);
        for (std::size_t p = 0; p < sweep.pieces; ++p) {
            const std::uint32_t* add = run_adds + p * width;
            extend_runs(width, [add](std::size_t i) { return add[i]; }, run_caps + p * width, columns.adds.get(),
                        columns.caps.get());
        }
    }
    settle_walk(columns, width, column_stride, folds, depth + 1);
    if (pieced) {
        for (std::size_t p = 0; p < sweep.pieces; ++p)
            settle_to_entering(width, run_adds + p * width, run_caps + p * width, columns.entering());
    }
    sweep.run([](std::size_t, std::size_t) {},
              [&](std::size_t start, std::size_t count, std::size_t run) {
                  cells.settle_row(start, count, run_caps + run);
              });
}

} // namespace

Cost round_robin_cost(std::span<const std::int32_t> sorted_values)
{
    const std::uint64_t m = static_cast<std::uint64_t>(sorted_values.front());
    // Each value sweeps the table twice and the folded walks about as much
    // again. The stored folds take at most two thirds of the table's memory.
    return {.word_operations = 4 * m * (sorted_values.size() - 1), .memory_words = m};
}

std::int64_t round_robin(std::span<const std::int32_t> sorted_values)
{
    const std::uint32_t m = static_cast<std::uint32_t>(sorted_values.front());
    // table[r] = q: the smallest payable amount congruent to r is r + q * m.
    std::vector<std::uint32_t> table(m, unreached);
    table[0] = 0;
    Folds folds;
    for (std::int32_t value : sorted_values.subspan(1)) {
        const std::uint32_t quotient = static_cast<std::uint32_t>(value) / m;
        const std::size_t stride = static_cast<std::uint32_t>(value) % m;
        if (table[stride] <= quotient)
            continue; // payable by the values before it, so it changes nothing
        TableCells cells{table.data(), quotient, stride};
        settle_walk(cells, m, stride, folds, 0);
    }
    std::int64_t largest = 0;
    for (std::uint32_t r = 0; r < m; ++r)
        largest = std::max(largest, static_cast<std::int64_t>(r) + static_cast<std::int64_t>(m) * table[r]);
    return largest - m;
}
