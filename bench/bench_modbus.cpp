// One Modbus poll (set the unit, read two registers, decode a float32) through the program's
// connection against a bare libmodbus client reading the same registers from the same server.
#include "../tests/cpp/modbus_test_server.h"

#include "data/services/acquisition/modbus_connection.h"

#include <benchmark/benchmark.h>

namespace {

using namespace std::chrono_literals;

// Each iteration is one full poll through the program's connection; a failed read marks the run as
// errored and leaves the loop, so the count only covers answered polls.
void BM_ModbusPoll(benchmark::State &state)
{
    ModbusTcpTestServer server;
    // Both benchmarks load the same two words at holding offset 0, which is what register 40001 as
    // float32 and the raw two-register read fetch.
    server.setHolding(0, {0x42F6, 0xE979});
    ModbusEndpoint endpoint;
    endpoint.host = QStringLiteral("127.0.0.1");
    endpoint.port = server.port();
    ModbusConnection connection(endpoint, 3s, 1s);
    // open() reports failure as a non-empty text.
    if (!connection.open().isEmpty()) {
        state.SkipWithError("no connection");
        return;
    }
    const ModbusRegister reg = *parseModbusRegister(QStringLiteral("40001 float32")).value;
    for (auto _ : state) {
        const ModbusReadOutcome outcome = connection.read(reg);
        if (!outcome.value) {
            state.SkipWithError("read failed");
            break;
        }
        benchmark::DoNotOptimize(*outcome.value);
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_ModbusPollRawLibmodbus(benchmark::State &state)
{
    ModbusTcpTestServer server;
    server.setHolding(0, {0x42F6, 0xE979});
    modbus_t *ctx = modbus_new_tcp("127.0.0.1", server.port());
    if (modbus_connect(ctx) != 0) {
        state.SkipWithError("no connection");
        modbus_free(ctx);
        return;
    }
    std::uint16_t words[2];
    for (auto _ : state) {
        // libmodbus returns the number of registers read, or -1 on error, so anything but 2 counts
        // as a failure.
        if (modbus_read_registers(ctx, 0, 2, words) != 2) {
            state.SkipWithError("read failed");
            break;
        }
        benchmark::DoNotOptimize(modbus_get_float_abcd(words));
    }
    state.SetItemsProcessed(state.iterations());
    // The socket is closed before the context is freed.
    modbus_close(ctx);
    modbus_free(ctx);
}

} // namespace

// Real time, since each poll mostly waits on the socket round trip rather than the CPU.
BENCHMARK(BM_ModbusPoll)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_ModbusPollRawLibmodbus)->Unit(benchmark::kMicrosecond)->UseRealTime();
