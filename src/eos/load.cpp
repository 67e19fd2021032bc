/*
 * Reads a coefficient file into a local value, completes it with the derived ideal-gas sets and
 * the report columns, and copies it out only after a successful read.
 */
#include "eos/load.h"

#include "eos/ideal_gas.h"

namespace fluidprop::detail {

ReadOutcome load_fluid_file(const std::string& path, int iph2, int ihc, int nfluid, Coefficients& out) {
  Coefficients f;
  const ReadOutcome read = read_coefficient_file(path, iph2, ihc, f);
  if (read.code != 0) return read;
  derive_ideal_gas_sets(f);
  f.metric_columns = column_set(nfluid, true);
  f.engineering_columns = column_set(nfluid, false);
  out = f;
  return read;
}

ReadOutcome load_fluid(int nfluid, Coefficients& out) {
  const CatalogueRow& row = catalogue_row(nfluid);
  // nfluid goes on as typed: 0 reads argon's file but gets Columns::NONE.
  return load_fluid_file(coefficient_file_path(row.file), row.iph2, row.ihc, nfluid, out);
}

}  // namespace fluidprop::detail
