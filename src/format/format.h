// Format texts: the one engine that renders every console text and reads
// fixed-column fields (coefficient files, "(I1)" answers) and free-form
// numbers. It knows nothing of fluids.
#pragma once
#include <initializer_list>
#include <iosfwd>
#include <string>
#include <vector>

namespace fluidprop::detail {

// The console: an input stream, an output stream and the carriage-control
// state (whether the last record's line is still open). Every write and read
// names the console it works on; the engine keeps no console of its own.
struct Console {
  std::istream* in = nullptr;
  std::ostream* out = nullptr;
  bool line_open = false;
};

// One value of a write list: a real or an integer.
struct FormatValue {
  FormatValue() : is_int(false), r(0.0), i(0) {}
  FormatValue(double v) : is_int(false), r(v), i(0) {}
  FormatValue(int v) : is_int(true), r(0.0), i(v) {}
  bool is_int;
  double r;
  int i;
};

class FormatText;  // a parsed format text, below

// Records of a write, without carriage control applied (each record as
// built, first column included).
std::vector<std::string> format_records(const char* fmt,
                                        std::initializer_list<FormatValue> values = {});

// The same for a write list held in an array of n values.
std::vector<std::string> format_records(const char* fmt, const FormatValue* values, int n);

// The same for a text parsed beforehand.
std::vector<std::string> format_records(const FormatText& fmt, const FormatValue* values, int n);

// Renders a write to the console with carriage control, all its records in
// one output call. A text given as characters is parsed on its first use
// and its parsed form kept (texts are literals; a different text at the
// same address is recognised and parsed afresh); the fields are rendered
// into one line buffer, without heap allocation for lines of ordinary length.
void write_format(Console& c, const char* fmt, std::initializer_list<FormatValue> values = {});
void write_format(Console& c, const char* fmt, const FormatValue* values, int n);
void write_format(Console& c, const FormatText& fmt, std::initializer_list<FormatValue> values = {});
void write_format(Console& c, const FormatText& fmt, const FormatValue* values, int n);

// A plain line that is not a format text (the stop message).
void write_line(Console& c, const std::string& text);

// Fixed-column read of one line: the fields of fmt (Fw.d, Ew.d, Dw.d, Iw)
// into n real targets, in order (a null target skips its field). A short
// line reads as padded with blanks; a trailing "\r" is not data. False when
// a field is not a number or overflows, or when fmt has fewer than n fields.
bool read_fixed(const std::string& line, const char* fmt, double* const* targets, int n);

// Console reads. Each first ends the open output line and flushes, so the
// user types on a fresh line, and each ends the program through the
// input-error report on a bad entry or at the end of the console input.
// "inf", "nan" and the like are not numbers; a value beyond the range of a
// double is a range error; an integer read rejects a fraction or exponent.
int read_answer(Console& c);                               // one line with "(I1)"
void read_free(Console& c, double* const* targets, int n); // free-form reals
int read_free_int(Console& c);                             // one free-form integer

// The program's end, carried to run_session (the dialogue's caller) which
// returns status as the exit status.
struct ProgramEnd {
  int status;
};

// Writes the input-error report ("? Error: <kind> error in file <file>",
// "  Error Code <code>[, Status <status>]"; status -1 means none) and ends
// the program with exit status code (1 when code is not in 1..255).
[[noreturn]] void input_error(Console& c, const std::string& kind, const std::string& file,
                              int code, int status = -1);

// Ends the program normally with status 0 (after menu 12's message): ends
// the open line and flushes; writes nothing itself.
[[noreturn]] void end_program(Console& c, int status);

// ---- Engine internals, exposed for the file reader and the tests ----

// One item of a parsed format text. Repeat counts are expanded, so "3F6.3"
// gives three F items; nX gives one Blanks item of n columns.
struct FormatItem {
  enum Kind { Literal, Blanks, Slash, F, E, D, I } kind;
  std::string text;  // Literal: the characters, doubled quotes undone
  int w;             // field width, or the number of blanks
  int d;             // decimals (F), digits (E, D); 0 for I
};

// The items of fmt, outer parentheses, blanks and empty items removed.
std::vector<FormatItem> parse_format(const char* fmt);

// A format text parsed once. A write made many times with the same text
// (a result line) keeps one as a function-local static; a write given the
// text itself takes the parsed form the engine keeps for it.
class FormatText {
 public:
  explicit FormatText(const char* fmt) : items_(parse_format(fmt)) {}
  const std::vector<FormatItem>& items() const { return items_; }

 private:
  std::vector<FormatItem> items_;
};

// The parsed form of fmt kept by the engine (parsed on first use; safe to
// call from several threads), or nullptr when its table of texts is full
// and the caller must parse the text itself. The form lives to the end of
// the program.
const FormatText* cached_format(const char* fmt);

// use(items) with the parsed form of fmt: the kept one, or a fresh parse
// when none is kept.
template <class Use>
auto with_items(const char* fmt, Use use) {
  if (const FormatText* kept = cached_format(fmt)) return use(kept->items());
  return use(parse_format(fmt));
}

// One output field, exactly w columns (w asterisks when it does not fit).
std::string format_field(const FormatItem& item, const FormatValue& v);

// One fixed-column field (blanks and a trailing line end are the caller's
// concern: pass the w columns as taken from the line). Implied decimals d
// apply when the field has no point; is_int restricts it to sign and
// digits. False when it is not a number or does not fit a double.
bool read_field(const std::string& field, int d, bool is_int, double* value);

// One free-form entry (no separators inside): 0, or ERR_LIST_DIRECTED when it
// is not a number, ERR_VALUE_RANGE when it overflows a double.
int parse_free_real(const std::string& entry, double* value);

// Error codes of the input-error report; each is also the exit status. The
// console appears in the report as CONSOLE_DEVICE.
constexpr int ERR_END_OF_FILE = 24;     // "End of file": the input has ended
constexpr int ERR_FILE_NOT_FOUND = 29;  // "File not found"
constexpr int ERR_DATA_FORMAT = 59;     // "Data format": a fixed-column field
constexpr int ERR_LIST_DIRECTED = 62;   // "List directed": a free-form entry
constexpr int ERR_VALUE_RANGE = 63;     // "List directed": a number beyond range
extern const char* const CONSOLE_DEVICE;

// Ends the open line of the console and flushes it: done before every read
// and at the program's end, so the user types on a fresh line.
void end_open_line(Console& c);

}  // namespace fluidprop::detail
