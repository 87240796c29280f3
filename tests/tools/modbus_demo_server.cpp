// A Modbus TCP device to point Korvanta at by hand: modbus_demo_server [port] (default 15020).
// Serves on 127.0.0.1, every unit id, holding registers:
//   40001        int16, temperature × 10, drifting around 23.5 °C ("holding-register:40001 escala 0,1")
//   40002-40003  float32 ABCD, vibration around 3.2 mm/s ("holding-register:40002 float32")
//   40004-40005  float32 CDAB, the same vibration ("holding-register:40004 float32 CDAB")
// A line "40001=950" on standard input holds that register at that raw value (int16) from then on;
// "40001=" lets it drift again. Ends on end of input or a signal.
#include "../cpp/modbus_test_server.h"

#include <cmath>
#include <csignal>
#include <cstring>
#include <iostream>
#include <map>
#include <poll.h>
#include <string>

namespace {
volatile std::sig_atomic_t stopping = 0;
void stop(int) { stopping = 1; }

void setFloat(ModbusTcpTestServer &server, int address, float value, bool swapWords)
{
    std::uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    const auto high = std::uint16_t(bits >> 16), low = std::uint16_t(bits & 0xFFFF);
    server.setHolding(address, {swapWords ? low : high, swapWords ? high : low});
}
} // namespace

int main(int argc, char **argv)
{
    const int port = argc > 1 ? std::atoi(argv[1]) : 15020;
    std::signal(SIGINT, stop);
    std::signal(SIGTERM, stop);
    ModbusTcpTestServer server(port);
    std::cout << "Modbus TCP em 127.0.0.1:" << server.port() << std::endl;

    std::map<int, int> held;   // register address -> raw value
    for (int second = 0; !stopping; ++second) {
        const double t = second / 10.0;
        if (!held.count(0))
            server.setHolding(0, {std::uint16_t(std::lround(235 + 15 * std::sin(t)))});
        const float vibration = float(3.2 + 0.6 * std::sin(t * 1.7));
        setFloat(server, 1, vibration, false);
        setFloat(server, 3, vibration, true);
        for (const auto &[address, raw] : held)
            server.setHolding(address, {std::uint16_t(std::int16_t(raw))});

        pollfd in{0, POLLIN, 0};
        if (::poll(&in, 1, 1000) > 0) {
            std::string line;
            if (!std::getline(std::cin, line))
                break;
            const auto eq = line.find('=');
            const int reference = std::atoi(line.substr(0, eq).c_str());
            if (eq == std::string::npos || reference < 40001 || reference > 40100) {
                std::cout << "use 40001=950 ou 40001=" << std::endl;
                continue;
            }
            const std::string value = line.substr(eq + 1);
            if (value.empty())
                held.erase(reference - 40001);
            else
                held[reference - 40001] = std::atoi(value.c_str());
            std::cout << "ok" << std::endl;
        }
    }
    return 0;
}
