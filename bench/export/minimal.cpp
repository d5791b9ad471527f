// The smallest C++ program of the kind the exporter is: iostream and libm, a number computed
// and written. The exporter's whole-process time is measured against this one's.
#include <cmath>
#include <iostream>

int main(int argc, char**) {
  std::cout << std::sin(static_cast<long double>(argc)) << '\n';
  return 0;
}
