/*
 * Sets the distance range of the node's source once, then runs two alternating countdowns and
 * stops the source every frame.
 */
#include "game/audio/RandomSFXPlayer.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Node.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"

namespace game {

void RandomSFXPlayer::start() {
    aS = node().getComponent<engine::AudioSource>();
    if (aS) {
        aS->minDistance = kMinDistance;
        aS->maxDistance = kMaxDistance;
    }
}

void RandomSFXPlayer::update() {
    const float delta = time().deltaTime();
    if (randomTimer > 0) {
        cooldown = random().range(kShortestWait, kLongestWait);
        randomTimer -= delta;
    } else {
        // Both timers begin at 0, so the first update lands here and draws `randomTimer` at once.
        cooldown -= delta;
        if (cooldown <= 0) {
            randomTimer = random().range(kShortestWait, kLongestWait);
        }
    }
    if (aS) {
        aS->stop();
    }
}

} // namespace game
