import QtQuick
import QtTest

TestCase {
    name: "Smoke"
    function test_runs() { compare(1 + 1, 2) }
}
