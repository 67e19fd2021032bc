#include <iostream>

#include "dialogue/session.h"

int main() {
  std::ios::sync_with_stdio(false);
  return run_session(std::cin, std::cout);
}
