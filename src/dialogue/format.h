// Format texts: the one engine that renders every console text and reads
// fixed-column fields (coefficient files, "(I1)" answers) and free-form
// numbers. It knows nothing of fluids.
#pragma once
#include <initializer_list>
#include <iosfwd>
#include <string>
#include <vector>

// The console: an input stream, an output stream and the carriage-control
// state (whether the last record's line is still open).
struct Console {
  std::istream* in = nullptr;
  std::ostream* out = nullptr;
  bool line_open = false;
};

Console& console();              // the console in force
void bind_console(Console& c);   // make c the console in force

// One value of a write list: a real or an integer.
struct FormatValue {
  FormatValue(double v) : is_int(false), r(v), i(0) {}
  FormatValue(int v) : is_int(true), r(0.0), i(v) {}
  bool is_int;
  double r;
  int i;
};

// Records of a write, without carriage control applied (each record as
// built, first column included).
std::vector<std::string> format_records(const char* fmt,
                                        std::initializer_list<FormatValue> values = {});

// Renders a write to the console with carriage control.
void write_format(const char* fmt, std::initializer_list<FormatValue> values = {});

// A plain line that is not a format text (the stop message).
void write_line(const std::string& text);

// Fixed-column read of one line: the fields of fmt (Fw.d, Ew.d, Dw.d, Iw)
// into n real targets, in order. False when a field is not a number.
bool read_fixed(const std::string& line, const char* fmt, double* const* targets, int n);

// Console reads. Each ends the program through the input-error report on a
// bad entry or at the end of the console input.
int read_answer();                               // one line with "(I1)"
void read_free(double* const* targets, int n);   // free-form reals
int read_free_int();                             // one free-form integer

// The program's end, carried to run_session (the dialogue's caller) which
// returns status as the exit status.
struct ProgramEnd {
  int status;
};

// Writes the input-error report ("? Error: <kind> error in file <file>",
// "  Error Code <code>[, Status <status>]") and ends the program.
[[noreturn]] void input_error(const std::string& kind, const std::string& file, int code,
                              int status = -1);

// Ends the program normally with status 0 (after menu 12's message).
[[noreturn]] void end_program(int status);
