/*
 * Turns range verdicts, density-solver outcomes and completed points into a format text paired
 * with its values, and renders that pair on the console or as a plain string. A builder with
 * nothing to report returns a default Message, whose null fmt makes both renderers produce
 * nothing, so callers need not test it first. Values and edit descriptors are matched by position
 * alone: a change to one list needs the same change in the other.
 */
#include "report/messages.h"

#include "report/units.h"

namespace fluidprop::detail {

namespace {

// Keeps the pointer fmt and not a copy of the text, so the text must outlive the Message; the
// callers here pass string literals. Values beyond the capacity of the array are dropped, and n
// counts those stored.
Message make(const char* fmt, std::initializer_list<double> values) {
  Message m;
  m.fmt = fmt;
  for (double v : values)
    if (m.n < static_cast<int>(sizeof m.values / sizeof m.values[0])) m.values[m.n++] = v;
  return m;
}

}  // namespace

Message verdict_message(const Coefficients& f, const StateVerdict& v) {
  switch (v.kind) {
    case StateVerdict::PressureOutOfRange: {
      // The psia conversion constants of this message are single precision.
      const double psia =
          f.PMAX() / static_cast<double>(0.101325f) * static_cast<double>(14.6959f);
      // For PMAX = 100 MPa the second value is about 14504 psia.
      return make(
          "(' THE INPUT PRESSURE IS OUT OF THE RANGE OF THIS EQUATION '/' THE PRESSURE MUST BE BELOW ',F6.0,' MPA OR ',F7.0,' PSIA')",
          {f.PMAX(), psia});
    }
    case StateVerdict::TemperatureOutOfRange:
      return make(
          "(' THE INPUT TEMPERATURE IS OUT OF RANGE'                    /' THE RANGE FOR THIS EQUATION IS  ',F6.2,' K   TO ',F6.0,' K',/, 27X,' OR ',F8.2,' F   TO ',F6.0,' F')",
          {f.TMIN(), f.TMAX(), k_to_degf(f.TMIN()), k_to_degf(f.TMAX())});
    case StateVerdict::SolidPhase: {
      const double tm = v.melting_temperature;
      return make(
          "(' SOLID PHASE DETECTED.',/,' FOR THIS PRESSURE,  TEMP'      ' SHOULD EXCEED ',F8.3,' K, OR',F9.3,' F')",
          {tm, k_to_degf(tm)});
    }
    // Accepted ends here, with no message.
    default:
      return Message();
  }
}

Message failure_message(const DensitySolution& s, double p, double T) {
  switch (s.outcome) {
    case DensityOutcome::SearchFailed:
      // Unlike the secant case this one prints only P and T, no density.
      return make("(' REGULA FAILED AT P=',E11.4,' AND T=',F7.2)", {p, T});
    case DensityOutcome::SecantRanOut:
      return make(
          "(' DENSITY ITERATION FAILED AT P=',F7.2,' AND T=',F7.2,     /' DENSITY RETURNED IS',E17.8)",
          {p, T, s.rho});
    default:
      return Message();
  }
}

// Both notices print input_rho, because in the coexistence region rho has already been replaced by
// the saturated vapour's density.
Message coexistence_message(const Completion& c) {
  switch (c.coexistence) {
    case Completion::SaturatedVapourByDT:
      return make(
          "(' THE STATE POINT YOU HAVE SPECIFIED CORRESPONDS TO A '    /' DENSITY IN THE LIQUID VAPOR COEXISTENCE REGION'                /' THE DENSITY OF THE SATURATED VAPOR IS ',F6.4,' MOLES/LITER'    /' THE DENSITY OF THE SATURATED LIQUID IS ',F8.4,' MOLES/LITER'   /' AND THE INPUT DENSITY IS ',F8.4,' MOLES/LITER'                 /' SATURATED VAPOR IS ASSUMED')",
          {c.vapour.rho, c.liquid.rho, c.input_rho});
    case Completion::SaturatedVapourByPD:
      return make(
          "(' THE STATE POINT YOU HAVE SPECIFIED CORRESPONDS TO'       /' A DENSITY IN THE LIQUID VAPOR COEXISTENCE REGION'              /' DENSITY OF THE SATURATED VAPOR IS',F8.4,' MOLES/LITER'         /' DENSITY OF THE SATURATED LIQUID IS',F8.4,' MOLES/LITER'        /' INPUT DENSITY IS',F8.4,' MOLES/LITER'                          /' SATURATED VAPOR CONDITIONS ARE ASSUMED')",
          {c.vapour.rho, c.liquid.rho, c.input_rho});
    default:
      return Message();
  }
}

CompletionMessages completion_messages(const Completion& c) {
  CompletionMessages out;
  // Where no test was made, vapour and liquid hold no solve to report, and the first two slots
  // stay empty.
  if (c.solved_saturated) {
    out.m[0] = failure_message(c.vapour, c.vapour_p, c.test_T);
    // Each failure is quoted at the pressure its phase was solved at, just off p_s, not at the
    // state's own. Below the triple-point pressure the liquid is DLTP marked Converged, so this
    // slot stays empty.
    out.m[1] = failure_message(c.liquid, c.liquid_p, c.test_T);
  }
  out.m[2] = coexistence_message(c);
  return out;
}

Message saturation_temperature_range_message(const Coefficients& f) {
  return make(
      "(' FOR SATURATION ',F6.2,' < TEMP < ',F6.2,' K',/,           "
      "' OR ',F7.2,' < TEMP < ',F7.2,' F',/)",
      {f.TTP(), f.TC(), k_to_degf(f.TTP()), k_to_degf(f.TC())});
}

Message saturation_pressure_range_message(const Coefficients& f) {
  return make(
      "(' YOUR INPUT PRESSURE IS OUTSIDE THE RANGE OF SATURATION'   ' PRESSURES'"
      "/' FOR THIS FLUID THE RANGE IS ',F6.5,' TO ',F6.3,    ' MPA'"
      "/' OR ',F6.2,' TO ',F6.1,' PSIA'/'  TRY AGAIN',/)",
      {f.PTP(), f.PC(), mpa_to_psia(f.PTP()), mpa_to_psia(f.PC())});
}

// The same four limits as the message for a point, with the Fahrenheit pair to one decimal.
Message saturation_table_range_message(const Coefficients& f) {
  return make(
      "(' FOR SATURATION,  ',F6.2,' < TEMP < ',F6.2,' K',/,         ,"
      "13X,'OR, ',F7.1,' < TEMP < ',F7.1,' F.  TRY AGAIN.',/)",
      {f.TTP(), f.TC(), k_to_degf(f.TTP()), k_to_degf(f.TC())});
}

void write_message(Console& c, const Message& m) {
  if (m) write_format(c, m.fmt, m.values, m.n);
}

std::string message_text(const Message& m) {
  std::string text;
  if (!m) return text;
  for (const std::string& rec : format_records(m.fmt, m.values, m.n)) {
    // Drops the carriage-control character; a record of one character or none becomes an empty
    // line.
    std::string line = rec.size() > 1 ? rec.substr(1) : std::string();
    while (!line.empty() && line.back() == ' ') line.pop_back();
    std::size_t first = line.find_first_not_of(' ');
    if (first == std::string::npos) continue;
    // The separator goes in front of every line but the first, so skipped blank records leave no
    // empty line and the text has no trailing newline.
    if (!text.empty()) text += '\n';
    text += line;
  }
  return text;
}

}  // namespace fluidprop::detail
