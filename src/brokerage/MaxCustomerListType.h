#pragma once

// The broker's five customer lists, by the number used in requests,
// answers and the load-more notice. The tab strip shows them in the order
// important, signed, visited, recommended, waiting for confirmation, so
// tabs 1 and 2 map to types 2 and 1.
enum MaxCustomerListType {
    MaxCustomerListTypeImportant = 0,
    MaxCustomerListTypeVisited = 1,
    MaxCustomerListTypeSigned = 2,
    MaxCustomerListTypeRecommended = 3,
    MaxCustomerListTypeRecommendConfirm = 4,
};
