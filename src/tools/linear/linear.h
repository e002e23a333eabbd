#pragma once
// Systems of n linear equations (2 <= n <= 25) without their window: the elimination solver in
// the rational, real and complex types, the result text, the Solve flow over the grid's cells,
// and the CSV files the page loads and saves. The page and `orvandel linear` both drive these.
#include <cstddef>
#include <cstdint>
#include <string>

#include "app/text_buffer.h"
#include "numbers/decimal/number_value.h"
#include "numbers/integer/scratch.h"

namespace orv {

inline constexpr std::int64_t kLinearMaxEquations = 25;
inline constexpr int kLinearColumnB = 25;       // the right side b
inline constexpr int kLinearGridColumns = 27;   // a1..a25, b and one hidden column
inline constexpr std::int64_t kLinearCellMaxLength = 1030;   // longer cells: error 3400
inline constexpr std::int64_t kLinearFieldMaxLength = 1029;  // CSV fields are cut here
inline constexpr std::int64_t kLinearLineCapacity = 10000;   // one result line
inline constexpr int kLinearParameterNamesCapacity = 31;

// --- solver ---------------------------------------------------------------------------------
// Row r holds n + 1 values of the current number type: a_r1..a_rn, then b_r. Rows are exchanged
// by swapping the pointers.
struct LinearMatrix {
  std::int64_t n = 0;
  Limb* rows[kLinearMaxEquations] = {};
  std::size_t valueSize = 0;  // bytes
};

// x_{i+1} = rows[i][0] + sum over t = 1..parameterCount of rows[i][t] * (parameter t).
struct LinearSolution {
  std::uint32_t formatFlags = 0;
  std::int64_t digits = 10;
  std::int64_t status = 0;  // n while solvable, -1 when the system has no solution
  std::int64_t parameterCount = 0;
  Limb* rows[kLinearMaxEquations] = {};  // n + 1 value slots each
  std::uint64_t valueSize = 0;
};

// The value at position k of a row.
inline Limb* linearValue(Limb* row, std::int64_t k, std::size_t valueSize) {
  return row + static_cast<std::size_t>(k) * (valueSize / sizeof(Limb));
}
inline const Limb* linearValue(const Limb* row, std::int64_t k, std::size_t valueSize) {
  return row + static_cast<std::size_t>(k) * (valueSize / sizeof(Limb));
}

// Fills the solution (status, parameters, rows); destroys the matrix. Clears the application
// error, the arithmetic error and the stop request first; an arithmetic failure becomes 1001.
void solveLinearSystem(LinearMatrix& matrix, LinearSolution& solution);

// Appends the expression of x_{i+1}: constant and parameter terms, or "0".
void formatSolutionLine(TextBuffer& out, const LinearSolution& solution, std::int64_t i);
// "r, s, t, ..." for the parameters, at most 31 characters; characters holds 32.
void formatParameterNames(char16_t* characters, const LinearSolution& solution);
// Appends what the result box shows for the solution: the unsolvable text, or one line per
// unknown and the parameter message.
void appendLinearResult(std::u16string& result, const LinearSolution& solution);

// --- the page's grid ------------------------------------------------------------------------
// The cells as the grid holds them: rows 0..rowCount-1, columns 0..24 the coefficients, 25 the
// right side b, 26 a hidden column; rows beyond rowCount hold empty texts.
struct LinearCells {
  std::int64_t rowCount = 2;
  std::u16string cell[kLinearMaxEquations][kLinearGridColumns];
};

// "a1".."a25" for k < 25, "b" for 25.
std::u16string linearColumnName(int k);
// What a change of the equation count to n does to the grid: it ends with n rows (rows are
// deleted from the end or added with the titles "1", "2", ...); of the coefficient columns only
// a1..an are shown, "b" always is, and the extra column after it never is. n is taken into
// 2..25.
struct LinearGridShape {
  std::int64_t rows = 2;
  bool hidden[kLinearGridColumns] = {};
};
LinearGridShape linearGridShape(std::int64_t n);
// The grid after a change of the equation count (2..25): rows past n are gone, new ones empty.
void setLinearRowCount(LinearCells& cells, std::int64_t n);
// Clear: every cell empty; the row count stays.
void clearLinearCells(LinearCells& cells);

struct LinearPage {
  std::int64_t equationCount = 2;
  NumberType numberType = NumberType::Real;
  std::int64_t digits = 10;   // 5..1000
  bool groupDigits = false;   // the thousands-separator setting of the equation pages
  LinearCells cells;
  std::u16string result;      // the result box
};

// Solve: evaluates the cells as formulas, solves and appends the result text to page.result
// (cleared first). Sets the page's number type, precision and integer width in the context and
// leaves them; works in the calling thread's NumberHeap (created when missing). Errors stay
// pending (appError()).
void solveLinearPage(LinearPage& page);
// The exact type's numerators and denominators hold up to this many digits (the calculator's
// rational width); a solution that needs more gives error 3406, which suggests the real type.
inline constexpr std::int64_t kLinearExactDigits = 10000;

// --- CSV files ------------------------------------------------------------------------------
// The bytes of a saved system: the header a1;...;an;b and n lines of cells, each ended by CR LF,
// every character above 127 written as "?". False (nothing produced, error 1000 with the cell
// raised) when a cell holds ";", a carriage return or a line feed, which the format cannot
// carry.
bool linearCsvBytes(const LinearPage& page, std::string& bytes);

// Reads a file block by block. Line 1 is the header of column names a1;...;am;b (case and
// spaces around a name do not matter); m is the number of unknowns. Each later line is one
// equation of exactly m + 1 fields (field m into "b", field f into column f); empty lines do not
// count. A carriage return, a line feed or the pair of them ends a line. Reading ends at the
// first thing that makes the file no system's CSV text: a control character, a header with a
// bad count or other names, a line with another number of fields, an equation line beyond the
// m-th, and a size no system file comes near (25 equations with every field at its longest make
// about 0.7 MB).
inline constexpr std::uint64_t kLinearCsvMaxBytes = 16 * 1024 * 1024;
struct LinearCsvReader {
  LinearCells cells;
  std::int64_t unknowns = -1;  // m once the header line ended
  std::int64_t header = 0;     // ";" seen in the header so far
  std::string headerText;      // the header's bytes, as far as a header of names reaches
  std::int64_t line = 1;       // the number of the line being read
  std::int64_t row = 0;
  std::int64_t column = 0;
  std::u16string field;
  bool lineStarted = false;        // a character of the current line was seen
  bool afterCarriageReturn = false;  // a line feed now ends no further line
  bool binary = false;             // a control character no text file holds
  std::uint64_t bytes = 0;         // fed so far
  bool tooLarge = false;           // more than kLinearCsvMaxBytes were offered
  std::uint32_t error = 0;         // what the content broke: 3402, 3403, 3404 or 3405
  std::int64_t errorLine = 0, errorFields = 0;  // where, and how many fields that line had
};
// Returns false once reading has ended: later bytes would change nothing, so the caller stops.
bool feedLinearCsv(LinearCsvReader& reader, const unsigned char* bytes, std::size_t count);
// After the last block: a final line without a line end is stored too. Returns the application
// error of the content (the reader's error, or 1000 for binary data or a file too large), or 0.
std::uint32_t finishLinearCsv(LinearCsvReader& reader);
// The end of a load from a reader fed by the caller: the page takes the system, or the content's
// error is raised (with name) and the page is left as it was.
bool takeLinearCsv(LinearPage& page, LinearCsvReader& reader, const std::u16string& name);

// The save name: ".csv" appended when there is no "." after the last "\" or "/". A name that
// would then be longer than 259 characters gives the empty text: cutting it would write a file
// of another name than the one shown and confirmed. So does a name without a file part (empty,
// or ending in "\" or "/"), which would otherwise write a hidden file ".csv".
inline constexpr std::size_t kLinearSaveNameMaxLength = 259;
std::u16string linearSaveName(const std::u16string& name);

// Load and Save as: on success the page holds the file's system (count, cells, empty result).
// On any failure an application error is raised (1005, 1006 with the file name; 3402; 1000
// for a file that is not a CSV text) and the page is left exactly as it was.
bool loadLinearCsv(LinearPage& page, const std::u16string& fileName);
bool loadLinearCsvBytes(LinearPage& page, const std::string& bytes, const std::u16string& name);
// Writes the system under linearSaveName(fileName). The old file is replaced only by a complete
// new one; on failure (1006 with the name, 1000 for a cell the format cannot carry) it is left
// exactly as it was.
bool saveLinearCsv(const LinearPage& page, const std::u16string& fileName);
// Whether a cell holds a field cut on loading: only the cut puts "…" into a cell read from a
// file (the bytes of a CSV file are the characters below 256). Saving such cells back over their
// file would lose the cut part.
bool linearCellsCut(const LinearPage& page);

}  // namespace orv
