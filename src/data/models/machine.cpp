#include "data/models/machine.h"

#include "data/models/json_fields.h"

using namespace JsonFields;

Json Machine::toJson() const
{
    Json j = Json::object();
    j["id"] = str(id);
    j["name"] = str(name);
    j["code"] = str(code);
    j["type"] = JsonFields::name(type);
    j["sector"] = str(sector);
    j["status"] = JsonFields::name(status);
    j["installedAt"] = date(installedAt);
    j["notes"] = str(notes);
    j["createdAt"] = date(createdAt);
    return j;
}

Machine Machine::fromJson(const Json &json)
{
    requireObject(json, "Machine");
    Machine m;
    m.id = requiredString(json, "id");
    m.name = requiredString(json, "name");
    m.code = requiredString(json, "code");
    m.type = requiredEnum<MachineType>(json, "type");
    m.sector = requiredString(json, "sector");
    m.status = requiredEnum<MachineStatus>(json, "status");
    m.installedAt = requiredDate(json, "installedAt");
    m.notes = optionalString(json, "notes");
    m.createdAt = requiredDate(json, "createdAt");
    return m;
}
