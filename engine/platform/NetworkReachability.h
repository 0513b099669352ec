#pragma once

namespace engine {

// How the device reaches the internet, as the adverts' retry asks before it reloads the menu.
enum class NetworkReachability { NotReachable, ViaCarrierData, ViaLocalArea };

} // namespace engine
